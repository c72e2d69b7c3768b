#pragma once
#include "goods/Cell5Delegate.h"
#include "goods/GoodsSearchViewController.h"

class ProductViewModel;

// The catalogue goods search: two-column goods tiles with a goods sheet and the add button.
// Opened by the goods index's search button, or by a home banner whose keyword it searches
// once, on its first appearance (coming back from a goods page keeps the user's own search).
class ProductSearchViewController : public GoodsSearchViewController, public Cell5Delegate {
    Q_OBJECT
public:
    explicit ProductSearchViewController(QObject *parent = nullptr) : GoodsSearchViewController(parent) {}

    ProductViewModel *productViewModel() const { return m_productViewModel; }

    void btnAddClick(Product *product) override;

protected:
    void createViewModel() override;
    void viewDidAppear(bool animated) override;

    void observeViewModel() override;
    bool askForPage(int page) override;
    void putPageBack(const QVariant &arrivedPage) override;
    void firstAppearance() override;
    void registerGoodsCell(CollectionView *collectionView) override;
    CollectionCell *goodsCell(CollectionView *collectionView, Product *item) override;
    QSizeF goodsSize() const override;
    QMarginsF goodsInsets() const override { return {10, 10, 10, 10}; }
    void goodsTapped(Product *item) override;
    bool isBusy(const Product *item) const override;

private:
    void goodsAddFinished(const QString &itemid, bool success);

    ProductViewModel *m_productViewModel = nullptr;
};
