#pragma once
#include <QList>
#include <QPointer>
#include <QRect>

#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "widgets/NavSearchBar.h"
#include "widgets/ScrollBtn.h"

class Goods;
class GoodsArray;
class KestrelhubViewModel;
class MyShopHead;
class SceneTableView;

class SiteEditViewModel;
class SitePictureEditor;
class UserInfo;

// The store tab: the signed-in user's store with its header, and its goods 20 a page with
// search, sorting, pull-down refresh and pull-up paging; each row previews, edits, removes or
// shares its goods. The screen lies under a see-through navigation bar that fades in with the
// scroll. The tab frame calls loginSuccess by name after a sign-in.
class KestrelhubViewController : public BaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public NavSearchBarDelegate {
    Q_OBJECT
public:
    explicit KestrelhubViewController(QObject *parent = nullptr);
    ~KestrelhubViewController() override;

    KestrelhubViewModel *kestrelhubViewModel() const;
    // The picture changes' view model (the base already names its own setter setViewModel).
    SiteEditViewModel *siteEditViewModel() const { return m_setViewModel; }
    SitePictureEditor *pictureEditor() const { return m_editor; }
    SceneTableView *tableView() const { return m_tableView; }
    MyShopHead *kshHeadView() const { return m_kshHeadView; }
    NavSearchBar *navSearchBar() const { return m_navSearchBar; }
    ScrollBtn *scrollBtn() const { return m_scrollBtn; }
    // The search bar of the layout: never shown, its text stays empty.
    QString searchBarText() const { return m_searchBarText; }
    bool tableInit() const { return m_tableInit; }
    bool isSearch() const { return m_isSearch; }
    bool isNoData() const { return m_isNoData; }
    bool noSearchData() const { return m_noSearchData; }
    bool isFirst() const { return m_first; }
    Goods *delGoods() const { return m_delGoods; }
    bool isAvatar() const;
    qreal headHeight1() const { return m_headHeight1; }
    qreal headHeight2() const { return m_headHeight2; }
    // The header height at the first appearance, from its height then and at load.
    static qreal sizedHeaderHeight(qreal atLoad, qreal now);

    Q_INVOKABLE void loginSuccess();
    // After a sign-out: no row, header or count of the signed-out account stays.
    Q_INVOKABLE void logoutSuccess();

    // Search field.
    void ClickSearch() override;
    void clean() override;
    void startEditSearch() override {}
    void didChange(const QString &) override {}

    // List.
    void handlePullLoader(QObject *refreshView, int state) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    bool shouldHighlightRow(TableView *, const IndexPath &) override { return false; }
    void scrollViewDidScroll();
    void scrollViewDidEndScrollingAnimation();

    // Actions of the header and the rows (a row button carries its row in its "tag").
    void shareShop(QObject *sender = nullptr);
    void eyeShop(QObject *sender = nullptr);
    void copyShop(QObject *sender = nullptr);
    void shareGoods(QObject *sender);
    void eyeGoods(QObject *sender);
    void editGoods(QObject *sender);
    void delGoods(QObject *sender);
    void copyGoods(QObject *sender);
    void cellBtnClick(QObject *sender = nullptr);
    void setting(QObject *sender);
    void alertView(AlertView *alertView, int buttonIndex) override;
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    void displayAvatar1(const QString &url);
    void displayBg1(const QString &url);
    void editSiteSuccess(QObject *userInfo);
    static void editSiteSuccess2(UserInfo *userInfo);
    // A stored first page has arrived: shown unless a live page came first, under the sort it
    // was stored with (null: none said).
    void applyCachedPage(GoodsArray *page, const QString &sortfield = QString());

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void clearAccount();
    void applyLivePage(GoodsArray *page);
    // The row of a goods the server deleted, out of the list.
    void removeGoodsRow(const QString &itemid);
    QVariantList copies(GoodsArray *page);
    Goods *goodsAt(QObject *sender) const;
    void resetBar();
    void forgetDelGoods();
    // The edit screen's item: its rows of the same id show the new texts until page 1 is back.
    void editGoodsSuccess(QObject *edited);
    void showWechat(UserInfo *user, const QString &total);
    // The list's query (sort and keyword) as the call has it, and put back on the call and the
    // controls.
    QVariant query() const;
    void putQueryBack(const QVariant &query);

    SceneTableView *m_tableView = nullptr;
    MyShopHead *m_kshHeadView = nullptr;
    NavSearchBar *m_navSearchBar = nullptr;
    SiteEditViewModel *m_setViewModel = nullptr;
    SitePictureEditor *m_editor = nullptr;
    QPointer<ScrollBtn> m_scrollBtn;
    QString m_searchBarText;
    bool m_tableInit = false;
    bool m_isSearch = false;
    bool m_isNoData = false;
    bool m_noSearchData = false;
    bool m_first = true;
    QRect m_mainBounds;
    Goods *m_delGoods = nullptr; // the copy of the item the delete alert asks about
    qreal m_headHeight1 = 0;
    qreal m_headHeight2 = 0;
    // Counts sign-ins, so that a stored copy asked for before one is dropped after it.
    int m_account = 0;
    bool m_loadPending = true;
};
