#pragma once
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRect>

#include "framework/BaseViewController.h"
#include "goods/Cell1Delegate.h"
#include "goods/Cell2Delegate.h"
#include "goods/Cell3Delegate.h"
#include "goods/Cell5Delegate.h"
#include "goods/IndexViewModel.h"
#include "goods/Zhuanqu.h"
#include "platform/ui/CollectionView.h"
#include "services/CashStateCheck.h"
#include "services/Huodong.h"
#include "services/Product.h"
#include "widgets/ActionView.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullBaseView.h"

class Banner;
struct HomeRoute;
class PageBinding;
class Push;
class PushViewModel;

// The home tab: the banner carousel, four entry buttons, the goods zones, a heading row and
// the two-column grid of recommended goods, pulled down to refresh and up for the next page,
// with the back-to-top button, the notices button and a one-time tip. It opens what its
// banners, zones and buttons lead to, adds goods to the store, and reacts to the open-store,
// store-change, goods-added and sign-in events and to push messages.
class IndexViewController : public BaseViewController,
                            public CollectionViewDataSource,
                            public CollectionViewDelegate,
                            public Cell1Delegate,
                            public Cell2Delegate,
                            public Cell3Delegate,
                            public Cell5Delegate,
                            public ActionViewDelegate {
    Q_OBJECT
public:
    // The alerts this screen answers itself: a push's update, and the update an activity needs
    // (forced or optional).
    static constexpr int kPushUpdateAlertTag = 1001;
    static constexpr int kForcedActivityUpdateAlertTag = 1003;
    static constexpr int kActivityUpdateAlertTag = 1004;

    explicit IndexViewController(QObject *parent = nullptr);
    ~IndexViewController() override;

    IndexViewModel *indexViewModel() const;
    PushViewModel *pushViewModel() const { return m_pushViewModel; }
    CollectionView *cv() const { return m_cv; }
    // The goods of the grid, owned by the screen.
    QList<Product *> arrProduct() const;
    QList<Zhuanqu *> arrZhuanqu() const;
    IndexViewModel *indexViewModel1() const { return m_indexViewModel1; }
    int addIndex() const { return m_addIndex; }
    bool isFrist() const { return m_isFrist; }
    SwellpullBaseView *refreshView1() const { return m_refreshView1; }
    SwellpullBaseView *refreshView2() const { return m_refreshView2; }
    ScrollBtn *scrollBtn() const { return m_scrollBtn; }
    QRect mainBounds() const { return m_mainBounds; }
    QPushButton *rightBar() const { return m_rightBar; }
    Product *product1() const { return m_product1; }
    bool sendClientid() const { return m_sendClientid; }
    // The page of recommended goods that arrived last (1: the home reply's goods).
    int lastPage() const;

    // Part of the grid: 0 pull-down (refresh), 1 pull-up (next page).
    void handlePullLoader(QObject *refreshView, int state) override;
    void scrollViewDidScroll();

    // Navigation.
    void pushVC(int value) override;
    void pushNextVC(Banner *banner) override;
    void didTapImagePlayerWithimagePlayerView(ImagePlayerView *imagePlayerView, int didTapAtIndex) override;
    void updateIsforceupdate(const QVariant &forceupdate);
    void alertView(AlertView *alertView, int buttonIndex) override;
    void setting(QObject *sender = nullptr);
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    // Events, push messages and notices.
    void registerSiteSuccess(const QVariant &object);
    void editSiteSuccess();
    void addProductSuccess();
    void receivePushMessage(Push *push);
    Q_INVOKABLE void loginSuccess();
    // After a sign-out: the notices badge and the goods tiles were the signed-out account's.
    Q_INVOKABLE void logoutSuccess();
    Q_INVOKABLE void displayNotice();
    void info();
    void goToInfo(const QString &infoId, const QString &title);
    // The cash-state check; its outcome opens the withdrawal, the add-card screen or the sign-in.
    void checkCashState();
    // The activity page opened last from a banner or a push.
    Huodong *openedHuodong() const { return m_huodong; }

    // Adding goods to the store.
    void btnAddClick(Product *product) override;
    void dismissActionView(ActionView *actionView, bool cancel) override;
    // The goods sheet shown last, while it is open.
    ActionView *actionView() const { return m_actionView; }

    // The collection view.
    int numberOfSections(CollectionView *collectionView) override;
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *collectionView, int section) override;
    QSizeF referenceSizeForFooter(CollectionView *collectionView, int section) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeList();
    void registerObservers();
    void makeNotices();
    void addHeader();
    void addFooter();
    void sendIndexRequest();
    void reportClientid();
    void cashStateChecked(CashStateCheck::Outcome outcome, const QString &balance);
    void setOpaqueBar();
    void setCarouselTurning(bool on);
    // The goods of `page` (1: the home reply's), unless a new page 1 dropped it.
    void showPage(int page, const QList<Product *> &goods, int total);
    void goodsAddFinished(const QString &itemid, bool success);
    void openHuodong(Huodong *huodong);
    // What a banner's event or a push's type leads to (HomeRoutes), from that banner or push.
    void follow(const HomeRoute &route, Banner *banner, Push *push);
    void openScreen(const HomeRoute &route, Banner *banner, Push *push);
    void openActivity(const HomeRoute &route, Banner *banner, Push *push);
    void redraw();

    CollectionView *m_cv = nullptr;
    PageBinding *m_pages = nullptr;
    QList<QPointer<Zhuanqu>> m_arrZhuanqu;
    QPointer<IndexViewModel> m_indexViewModel1;
    int m_addIndex = 1;
    bool m_isFrist = true;
    QPointer<SwellpullBaseView> m_refreshView1;
    QPointer<SwellpullBaseView> m_refreshView2;
    QPointer<ScrollBtn> m_scrollBtn;
    QRect m_mainBounds;
    QPointer<QPushButton> m_rightBar;
    QPointer<Product> m_product1;
    PushViewModel *m_pushViewModel = nullptr;
    bool m_sendClientid = false;
    bool m_observingPush = false;
    CashStateCheck *m_cashCheck = nullptr;
    QPointer<Huodong> m_huodong;
    QPointer<ActionView> m_actionView;
};
