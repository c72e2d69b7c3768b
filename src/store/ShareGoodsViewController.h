#pragma once
#include "store/Goods.h"
#include "store/ShareLinkViewController.h"

class QLabel;

// Shares one goods item of the store as a link: the item's card, the commission a friend's
// purchase earns, and the seven channel buttons. The item is handed over before it is shown.
class ShareGoodsViewController : public ShareLinkViewController {
    Q_OBJECT
public:
    explicit ShareGoodsViewController(QObject *parent = nullptr);

    // The screen keeps its own copy of the item, which outlives the store list's next reload.
    Goods *goods() const { return m_goods; }
    void setGoods(const Goods *goods);

    // "分享给您的朋友购买，将赚取￥<commission>的佣金！" with the "￥" and the amount in red;
    // "分享给您的朋友购买，将赚取佣金！" without an amount.
    static void setCommissionLine(QLabel *label, const QString &commission);
    QString goodsSmsBody() const;

    LinkContent linkContent() override;

    QLabel *imgView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QLabel *commissionLabel = nullptr;
    QLabel *advertisenameLabel = nullptr;
    QLabel *shareLabel = nullptr;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void smsSent() override;

private:
    QString field(QString (Goods::*read)() const) const;
    // An amount field as shown: empty when it is no plain amount, as when it is missing.
    QString amountField(QString (Goods::*read)() const) const;

    Goods *m_goods = nullptr;
};
