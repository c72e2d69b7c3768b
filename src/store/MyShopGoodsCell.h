#pragma once
#include <QList>

#include "platform/ui/TableCell.h"

class Goods;
class PictureView;
class QLabel;
class QPushButton;

// One goods row of the store tab: picture, title, source label, price, commission, the
// sold-out mark and the share, preview, edit and delete buttons, each tagged with the row.
class MyShopGoodsCell : public TableCell {
    Q_OBJECT
public:
    explicit MyShopGoodsCell(QWidget *parent = nullptr);

    PictureView *img = nullptr;
    QLabel *lbTitle = nullptr;
    QLabel *lbFrom = nullptr;
    PictureView *imgBg = nullptr;
    QLabel *lbPrice = nullptr;
    QLabel *lbProfit = nullptr;
    QLabel *imgSellOut = nullptr;
    QPushButton *btnShare = nullptr;
    QPushButton *btnShare1 = nullptr;
    QPushButton *btnShare2 = nullptr;
    QPushButton *btnReview = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDel = nullptr;
    QWidget *v1 = nullptr;
    QWidget *v2 = nullptr;
    QWidget *v3 = nullptr;
    QWidget *v4 = nullptr;
    QList<QPushButton *> arrBtn;

    void reload(const Goods *goods, int rowIndex);
    void btnClick() {}

    // "￥" with the sale price (ShownNumber::salePrice), or nothing when there is none to show;
    // the commission, or "佣金:不详" when it is missing, zero or not plain.
    static QString priceText(const QString &couponprice, const QString &price);
    static QString profitText(const QString &commission);
};
