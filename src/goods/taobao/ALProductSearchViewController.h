#pragma once
#include "goods/GoodsSearchViewController.h"
#include "goods/taobao/ALProductCVCellDelegate.h"
#include "goods/taobao/SentCollects.h"

class ALProductViewModel;

// The Taobao goods search, on the same page as the catalogue search: rows of Taobao goods with
// collect, screenshot and buy. A search also sorts by "new"; opening an item puts it first in
// the browse record and hands it to the trade kit; an opener's banner is searched at load.
class ALProductSearchViewController : public GoodsSearchViewController, public ALProductCVCellDelegate {
    Q_OBJECT
public:
    explicit ALProductSearchViewController(QObject *parent = nullptr) : GoodsSearchViewController(parent) {}

    ALProductViewModel *alProductViewModel() const { return m_alProductViewModel; }

    void addCollectProduct(Product *item) override;
    void delCollectProduct(Product *) override {}
    void Screencap(Product *item) override;
    void bugProduct(Product *item) override;
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    qreal minimumLineSpacing(CollectionView *, int) override { return 0; }

protected:
    void createViewModel() override;

    void observeViewModel() override;
    bool askForPage(int page) override;
    void putPageBack(const QVariant &) override {}
    void willSearch(const QString &text) override;
    void viewLoaded() override;
    void firstAppearance() override;
    void registerGoodsCell(CollectionView *collectionView) override;
    CollectionCell *goodsCell(CollectionView *collectionView, Product *item) override;
    QSizeF goodsSize() const override;
    QMarginsF goodsInsets() const override { return {}; }
    void goodsTapped(Product *item) override;
    bool isBusy(const Product *item) const override;

private:
    void collectFinished(const QString &openiid, const QString &itemid, bool success);
    void setLocked(const QString &openiid, const QString &itemid, bool locked);

    ALProductViewModel *m_alProductViewModel = nullptr;
    SentCollects m_collecting;
};
