#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

#include "framework/BaseViewController.h"
#include "goods/Banner.h"
#include "goods/Cell5Delegate.h"
#include "goods/SelSortfieldDelegate.h"
#include "platform/ui/CollectionView.h"
#include "services/Product.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

class PageBinding;
class ProductArray;
class ProductViewModel;

// What the catalogue goods screens share: a two-column grid of goods tiles (under a sort bar
// when the screen has one), pulled down for page 1 and up for the page after the last one that
// arrived, a goods sheet on a tile tap and adding to the store from a tile or the sheet. The
// list call is ProductViewModel's; the paging is the framework's page binding (a pull-up while
// page 1 is on its way asks nothing, a new page 1 drops every page still on its way). A failed
// call ends both pull controls, keeps the goods and shows the failure; error code 1 returns to
// sign-in.
class CatalogueGridViewController : public BaseViewController,
                                    public CollectionViewDataSource,
                                    public CollectionViewDelegate,
                                    public Cell5Delegate,
                                    public SelSortfieldDelegate {
    Q_OBJECT
    Q_PROPERTY(QObject *banner READ bannerObject WRITE setBannerObject)
public:
    explicit CatalogueGridViewController(QObject *parent = nullptr);
    ~CatalogueGridViewController() override;

    ProductViewModel *productViewModel() const { return m_productViewModel; }
    Banner *banner() const { return m_banner; }
    void setBanner(Banner *banner) { m_banner = banner; }
    QObject *bannerObject() const { return m_banner; }
    void setBannerObject(QObject *banner) { m_banner = qobject_cast<Banner *>(banner); }

    CollectionView *cv() const { return m_cv; }
    // The goods shown, in server order (the screen's own copies).
    QList<Product *> goods() const;
    Product *product() const { return m_product; }
    bool tableInit() const { return m_tableInit; }
    // The paging of the grid.
    PageBinding *pages() const { return m_pages; }
    // The page that last arrived (0 before the first).
    int lastArrivedPage() const;
    SwellpullHeaderView *header() const { return m_header; }
    SwellpullFooterView *footer() const { return m_footer; }
    ScrollBtn *scrollBtn() const { return m_scrollBtn; }
    QRect mainBounds() const { return m_mainBounds; }
    // Whether the grid starts with the sort bar section.
    bool hasSortBar() const { return m_hasSortBar; }
    int goodsSection() const { return m_hasSortBar ? 1 : 0; }

    void addHeader();
    void addFooter();
    void handlePullLoader(QObject *refreshView, int state) override;

    // Sort bar and tiles.
    void selSortfieldCell(int code) override;
    void btnAddClick(Product *product) override;

    int numberOfSections(CollectionView *collectionView) override;
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *collectionView, int section) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    // Builds the grid and the observations; the subclass's viewDidLoad calls it at its place.
    void loadGrid(bool withSortBar);
    // The spinner over the screen's view until the first outcome of the list call.
    void showLoadingOverlay();
    // The list call for page 1 with the filters as they stand (a new query), replacing the goods;
    // a page still on its way is dropped.
    void sendFirstPage();
    // The sort of a code (the shared mapping; a code without one clears the sort) and page 1.
    void applySortCode(int code);
    // Appearance parts the subclasses place in their own hooks.
    void addPullControlsOnce();
    void putScrollBtnOnWindow();
    void takeScrollBtnOffWindow();

    // A page arrived (never null); false when nobody waits for it any more (it is dropped). A
    // subclass may act after the base.
    virtual bool pageArrived(ProductArray *page);
    virtual void listCallEnded(bool success);
    virtual void configureCell(CollectionCell *cell, const IndexPath &indexPath) {}
    virtual void scrollViewDidScroll();
    // The screen's first load, when the pull-down control is added.
    virtual void firstLoad();
    // Right before the list call goes out for a page.
    virtual void willSendList(int page) {}
    // The list's query as its call has it (the sort; a subclass adds its filters), and put back
    // on the call and the controls when another query's page 1 failed over its rows.
    virtual QVariantMap query() const;
    virtual void putQueryBack(const QVariantMap &query);
    void redraw();
    // Where the grid lies in the screen's view (it follows the view's size).
    virtual QRect gridFrame();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QRect m_mainBounds;

private:
    void goodsAddFinished(const QString &itemid, bool success);
    void sendList(int page);

    ProductViewModel *m_productViewModel = nullptr;
    QPointer<Banner> m_banner;
    CollectionView *m_cv = nullptr;
    PageBinding *m_pages = nullptr;
    QPointer<Product> m_product;
    bool m_tableInit = false;
    bool m_hasSortBar = false;
    bool m_firstAppearance = true;
    QPointer<SwellpullHeaderView> m_header;
    QPointer<SwellpullFooterView> m_footer;
    QPointer<ScrollBtn> m_scrollBtn;
};
