#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <functional>

#include "framework/BaseViewController.h"
#include "goods/Banner.h"
#include "goods/SelSortfieldDelegate.h"
#include "goods/SideKindView.h"
#include "platform/Property.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "services/Product.h"
#include "widgets/NavSearchBar.h"
#include "widgets/RLoginButton.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

class AdvarrayArray;
class PageBinding;
class CategoryArray;
class ProductArray;
class ProductSearchHeadView;
class Response;
class SceneTableView;
class SearchHistory;

// What the two goods search screens (the catalogue's and Taobao's) share. The page fills the
// window under its own header (search field, merchant drop-down, close and back-to-results
// buttons) and shows either the search history (a table, newest first, kept per user and
// shared by both screens) or the results (a grid: sort bar, goods, a no-result cell), switched
// only by tableReload. Return searches the field's text (a blank text is searched but not kept);
// a merchant, a category or a sort asks page 1 again, a pull-down page 1, a pull-up the next
// page. A failed page keeps the goods and the page, ends both pull controls and says why.
// The screens give the list call, how a page is asked for and the goods cells.
class GoodsSearchViewController : public BaseViewController,
                                  public CollectionViewDataSource,
                                  public CollectionViewDelegate,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public NavSearchBarDelegate,
                                  public SelSortfieldDelegate {
    Q_OBJECT
    Q_PROPERTY(QObject *banner READ bannerObject WRITE setBannerObject)
    SF_PROPERTY(bool, displayHistory, setDisplayHistory)
public:
    // The filter fields of either list call, typed.
    struct ListCall {
        std::function<QString()> keyword;
        std::function<void(const QString &)> setKeyword;
        std::function<void(const QString &)> setAdvuid;
        std::function<void(const QString &)> setCategoryid;
        std::function<QString()> categoryid;
        std::function<void(const QString &)> setSortfield;
        std::function<QString()> sortfield;
        std::function<QVariant()> pageindex;
        std::function<void(const QVariant &)> setPageindex;
        std::function<QString()> advuid;

        template <class R> static ListCall of(R *r) {
            return {[r] { return r->keyword(); },
                    [r](const QString &v) { r->setKeyword(v); },
                    [r](const QString &v) { r->setAdvuid(v); },
                    [r](const QString &v) { r->setCategoryid(v); },
                    [r] { return r->categoryid(); },
                    [r](const QString &v) { r->setSortfield(v); },
                    [r] { return r->sortfield(); },
                    [r] { return r->pageindex(); },
                    [r](const QVariant &v) { r->setPageindex(v); },
                    [r] { return r->advuid(); }};
        }
    };

    explicit GoodsSearchViewController(QObject *parent = nullptr);
    ~GoodsSearchViewController() override;

    Banner *banner() const { return m_banner; }
    void setBanner(Banner *banner) { m_banner = banner; }
    QObject *bannerObject() const { return m_banner; }
    void setBannerObject(QObject *banner) { m_banner = qobject_cast<Banner *>(banner); }

    SceneTableView *tableView() const { return m_tableView; }
    CollectionView *cv() const { return m_cv; }
    QWidget *sceneView() const { return m_sceneView; }
    ProductSearchHeadView *productSearchHeadView() const { return m_productSearchHeadView; }
    SideKindView *skvSel() const { return m_skvSel; }
    // The history, oldest first.
    QStringList history() const;
    SearchHistory *searchHistory() const { return m_history; }
    RLoginButton *button() const { return m_button; }
    Product *product() const { return m_product; }
    QList<Product *> mArrData() const;
    bool tableInit() const { return m_tableInit; }
    bool isResult() const { return m_isResult; }
    bool isFrist() const { return m_isFrist; }
    int refreshState() const { return m_refreshState; }
    SwellpullHeaderView *refreshView1() const { return m_refreshView1; }
    SwellpullFooterView *refreshView2() const { return m_refreshView2; }
    ScrollBtn *scrollBtn() const { return m_scrollBtn; }
    QRect mainBounds() const { return m_mainBounds; }
    // The keyword of the list call; null while none is set.
    QString keyword() const { return m_call.keyword(); }

    // The one switch between the history (true, the texts oldest first) and a page of goods.
    void tableReload(bool showHistory, int total, const QVariantList &array);
    void cancelToResult();
    void cancel();
    void clearHistory();
    void addHeader();
    void addFooter();
    void handlePullLoader(QObject *refreshView, int state) override;
    void scrollViewDidScroll();
    void dismissActionView(QObject *, bool) {}

    // The search field.
    void startEditSearch() override;
    void didChange(const QString &inserted) override;
    void ClickSearch() override;
    void clean() override;

    void selSortfieldCell(int code) override;

    // The result grid.
    int numberOfSections(CollectionView *collectionView) override;
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *collectionView, int section) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

    // The history table.
    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    bool shouldHighlightRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Made in createViewModel: the list call of the screen's view model.
    void setListCall(const ListCall &call) { m_call = call; }
    const ListCall &listCall() const { return m_call; }
    // Connects the view model's fields to goodsArrived, categoriesArrived, merchantsArrived and
    // listFailed (set-up, after the grid and the header are made).
    virtual void observeViewModel() = 0;
    // Asks for a page with the filters as they stand; false when nothing was sent.
    virtual bool askForPage(int page) = 0;
    // After a failed page: the call's page back to the last one that arrived, without sending.
    virtual void putPageBack(const QVariant &arrivedPage) = 0;
    // A search is about to ask for page 1 of the text.
    virtual void willSearch(const QString &) {}
    // The end of the set-up.
    virtual void viewLoaded() {}
    // The first appearance, after the screen base's work.
    virtual void firstAppearance() = 0;
    // The goods cells.
    virtual void registerGoodsCell(CollectionView *collectionView) = 0;
    virtual CollectionCell *goodsCell(CollectionView *collectionView, Product *item) = 0;
    virtual QSizeF goodsSize() const = 0;
    virtual QMarginsF goodsInsets() const = 0;
    virtual void goodsTapped(Product *item) = 0;
    // Whether an item of a new page shows locked (an action on it still runs).
    virtual bool isBusy(const Product *) const { return false; }

    void goodsArrived(ProductArray *page);
    // `asks`: whether the side list's first category, chosen again by the new list, asks page 1;
    // otherwise the next search takes it.
    void categoriesArrived(CategoryArray *categories, bool asks = true);
    void merchantsArrived(AdvarrayArray *merchants);
    void listFailed(Response *response);
    // The search's query (keyword, category, sort, merchant) as its call has it, and put back on the call
    // and the controls.
    QVariant query() const;
    void putQueryBack(const QVariant &query);
    // Pull-down header and pull-up footer, the header's block run once at once.
    void attachRefreshers();
    void redraw();
    void setProduct(Product *item) { m_product = item; }
    static constexpr int kHistoryRowHeight = 45;

private:
    void makeButtonOnce();
    void showHistoryList(bool show);
    void endRefreshing();
    void askForFirstPage();
    void merchantChosen(const QString &key);
    void categoryChosen(const QString &key);

    ListCall m_call;
    QPointer<Banner> m_banner;
    SceneTableView *m_tableView = nullptr;
    QPointer<CollectionView> m_cv;
    QWidget *m_sceneView = nullptr;
    ProductSearchHeadView *m_productSearchHeadView = nullptr;
    SearchHistory *m_history = nullptr;
    QPointer<RLoginButton> m_button;
    QPointer<Product> m_product;
    QPointer<SideKindView> m_skvSel;
    // The goods, the screen's own copies.
    PageBinding *m_pages = nullptr;
    bool m_tableInit = false;
    bool m_isResult = true;
    bool m_isFrist = true;
    bool m_isFirst = true;
    bool m_attaching = false;
    bool m_quietCategory = false;
    int m_refreshState = 0;
    QPointer<SwellpullHeaderView> m_refreshView1;
    QPointer<SwellpullFooterView> m_refreshView2;
    QPointer<ScrollBtn> m_scrollBtn;
    QRect m_mainBounds;
};
