#pragma once
#include <QList>
#include <QPointer>
#include <QRect>

#include "framework/BaseViewController.h"
#include "goods/Banner.h"
#include "goods/KindView.h"
#include "goods/NavigationBarSlide.h"
#include "goods/SearchBarButton.h"
#include "goods/SelConditionCellDelegate.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SelSortfieldDelegate.h"
#include "goods/taobao/ALPopupView.h"
#include "goods/taobao/ALProductCellDelegate.h"
#include "goods/taobao/SentCollects.h"
#include "platform/ui/TableView.h"
#include "services/Product.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

class ALProductViewModel;
class BarButtonItem;
class PageBinding;
class ProductArray;

// The Taobao goods a user can promote: one row per item (picture, title, price, commission
// rate; collect, screenshot and buy) under the category bar and the sort bar, sorted by
// commission rate at first, paged by pulls. Opened from the home tab's entry with no hand-over,
// or with a `banner` whose category, keyword and platform filter the list. The title is the
// search entry; the right button's menu opens the favourites or the browse record. Opening an
// item makes it the newest entry of the browse record and shows it in the trade kit's page.
// Without a banner the navigation bar slides away while the list scrolls down.
class ALProductViewController : public BaseViewController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public ALProductCellDelegate,
                                public SelSortfieldDelegate,
                                public SelConditionCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QObject *banner READ bannerObject WRITE setBannerObject)
public:
    static constexpr int kRowHeight = 125;

    explicit ALProductViewController(QObject *parent = nullptr);
    ~ALProductViewController() override;

    Banner *banner() const { return m_banner; }
    QObject *bannerObject() const { return m_banner; }
    void setBannerObject(QObject *banner) { m_banner = qobject_cast<Banner *>(banner); }

    ALProductViewModel *alProductViewModel() const;
    TableView *tbv() const { return m_tbv; }
    KindView *kindView() const { return m_kindView; }
    KindView *kvSel() const { return m_kindView; }
    SelSortfieldCell *selSortfieldView() const { return m_selSortfieldView; }
    SearchBarButton *searchBarButton() const { return m_searchBarButton; }
    ALPopupView *alPopupView() const { return m_alPopupView; }
    BarButtonItem *rightButton() const { return m_rightButton; }
    ScrollBtn *scrollBtn() const { return m_scrollBtn; }
    SwellpullHeaderView *refreshView1() const { return m_refreshView1; }
    SwellpullFooterView *refreshView2() const { return m_refreshView2; }
    // The rows (the screen's own copies of the items, in server order).
    QList<Product *> mArrData() const;
    // The paging of the rows.
    PageBinding *pages() const { return m_pages; }
    Product *product() const { return m_product; }
    bool tableInit() const { return m_tableInit; }
    int refreshState() const { return m_refreshState; }
    int count() const { return m_count; }
    bool isFirst1() const { return m_isFirst1; }
    QRect mainBounds() const { return m_mainBounds; }
    bool ishidden() const { return m_slide && m_slide->ishidden(); }
    bool isNock() const { return m_slide && m_slide->isNock(); }
    qreal offset() const { return m_slide ? m_slide->offset() : 0; }

    void btnRbClick();
    void handlePullLoader(QObject *refreshView, int state) override;
    void selSortfieldCell(int code) override;
    void selConditionCell(int code) override;
    void selConditionCell2(int) override {}
    void bugProduct(Product *item) override;
    void addCollectProduct(Product *item) override;
    void Screencap(Product *item) override;
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;
    bool prefersStatusBarHidden() const override { return ishidden(); }

    void scrollViewDidScroll();
    void scrollViewDidEndDragging(bool willDecelerate);
    void scrollViewDidEndDecelerating();

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *, const IndexPath &) override { return kRowHeight; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addHeader();
    void addFooter();
    void endRefreshing();
    // Page 1 of the list with the filters and sort as they stand (a new query); the page replaces
    // the rows and a page still on its way is dropped.
    void sendFirstPage();
    // The opening's page 1, once the cached categories have been read.
    void firstLoad();
    // Page 1 of the bar's category, unless a page is on its way or it was asked already.
    void askChoiceUnlessAsked();
    void applySortCode(int code);
    void pageArrived(ProductArray *page);
    void listCallEnded(bool success);
    void collectFinished(const QString &openiid, const QString &itemid, bool success);
    void openItem(Product *item);
    // Every row of the item (the same `itemid` or `openiid`).
    QList<Product *> rowsOf(const QString &openiid, const QString &itemid) const;
    QRect tableFrame();

    QPointer<Banner> m_banner;
    QPointer<Product> m_product;
    // The items whose collect runs: the browse record is marked even when a pull-down has
    // replaced their rows meanwhile.
    SentCollects m_collecting;
    QPointer<TableView> m_tbv;
    QPointer<KindView> m_kindView;
    QPointer<SelSortfieldCell> m_selSortfieldView;
    QPointer<SearchBarButton> m_searchBarButton;
    QPointer<ALPopupView> m_alPopupView;
    BarButtonItem *m_rightButton = nullptr;
    QPointer<ScrollBtn> m_scrollBtn;
    QPointer<SwellpullHeaderView> m_refreshView1;
    QPointer<SwellpullFooterView> m_refreshView2;
    QPointer<NavigationBarSlide> m_slide;
    PageBinding *m_pages = nullptr;
    QRect m_mainBounds;
    bool m_tableInit = false;
    int m_refreshState = 0;
    int m_count = 0;
    bool m_isFirst1 = false;
    bool m_isFirst3 = true;
    // The category chosen in the bar, and the one the last page 1 was asked with.
    QString m_chosenCategoryid;
    QString m_askedCategoryid;
    // The cached categories have been read: page 1 may be asked.
    bool m_canAsk = false;
    // A page 1 has been asked.
    bool m_firstAsked = false;
    // The bar is taking a new list, and chooses its first entry by itself.
    bool m_listsArriving = false;
};
