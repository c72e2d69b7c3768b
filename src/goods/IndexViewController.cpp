/*
 * Runs the home screen as one list of five sections, ending in the goods grid. Page 1 of the grid
 * comes with the home call, which also brings banners and zones; later pages come from the
 * recommended goods call. m_pages asks for a page, the reply returns as a view model signal, and
 * showPage() copies its goods into m_pages and redraws. Banner taps and push messages both turn
 * into a HomeRoute that follow() carries out. viewDidLoad() makes m_pages, the list and the
 * connections the rest relies on, while the pull controls wait for the first appearance.
 */
#include "goods/IndexViewController.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "framework/Account.h"
#include "framework/AppSettings.h"
#include "framework/AppStore.h"
#include "framework/FeatureContract.h"
#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "framework/SessionChanges.h"
#include "framework/TabRoots.h"
#include "framework/UnreadCounts.h"
#include "framework/UserInfo.h"
#include "framework/VersionText.h"
#include "goods/Banner.h"
#include "goods/BannerArray.h"
#include "goods/Cell1.h"
#include "goods/Cell2.h"
#include "goods/Cell3.h"
#include "goods/Cell4.h"
#include "goods/Cell5.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/HomeRoutes.h"
#include "goods/IndexRequest.h"
#include "goods/IndexViewModel.h"
#include "goods/ItemArray.h"
#include "goods/ItemCall.h"
#include "goods/MoreItemRequest.h"
#include "goods/ProductActionView.h"
#include "goods/ProductArray.h"
#include "goods/ZhuanquArray.h"
#include "platform/ConsoleLog.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonBadge.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "services/CashStateCheck.h"
#include "services/Huodong.h"
#include "services/Product.h"
#include "services/Push.h"
#include "services/PushRequest.h"
#include "services/PushViewModel.h"
#include "widgets/HUD.h"
#include "widgets/Looks.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"
#include "widgets/TipsView.h"

namespace {
// The values are the section numbers of the list from top to bottom, so reordering them reorders
// the screen. SectionCount must stay last: it is the number returned by numberOfSections().
enum Section { CarouselSection = 0, EntrySection, ZoneSection, HeadingSection, GoodsSection, SectionCount };

// The status bar and the navigation bar the view lies under.
constexpr int kTopBars = NavigationBar::StatusBarHeight + NavigationBar::Height;

// A notification's dictionary, from a map or a JSON object.
QVariantMap asMap(const QVariant &object) {
    if (object.typeId() == QMetaType::QJsonObject)
        return object.toJsonObject().toVariantMap();
    // Anything that is no map comes out as an empty one, so a caller's contains() check fails
    // instead of needing a type test.
    return object.toMap();
}

// A view that is null or not yet placed in a Window falls back to the key window.
Window *windowOf(QWidget *view) {
    if (auto *window = qobject_cast<Window *>(view ? view->window() : nullptr))
        return window;
    return Window::keyWindow();
}

// Tells only that a user object exists. Code that needs a member id, such as viewDidAppear() and
// reportClientid(), checks the account and the id itself.
bool signedIn() {
    return UserInfo::sharedInstance() != nullptr;
}
} // namespace

IndexViewController::IndexViewController(QObject *parent) : BaseViewController(parent) {
    // The carousel lies under the status bar and the see-through navigation bar.
    setExtendsUnderTopBar(true);
}

IndexViewController::~IndexViewController() {
    // The back-to-top button leaves the window with the screen.
    if (m_scrollBtn)
        delete m_scrollBtn.data();
}

IndexViewModel *IndexViewController::indexViewModel() const {
    return qobject_cast<IndexViewModel *>(viewModel());
}

// The zones are held by weak pointers, as they belong to the reply's array. Any that went away
// with an older reply are left out here, so callers get no null entries.
QList<Zhuanqu *> IndexViewController::arrZhuanqu() const {
    QList<Zhuanqu *> list;
    for (const QPointer<Zhuanqu> &z : m_arrZhuanqu)
        if (z)
            list << z.data();
    return list;
}

void IndexViewController::createViewModel() {
    setViewModel(SceneModel::create<IndexViewModel>(this));
    m_pushViewModel = SceneModel::create<PushViewModel>(this);
}

void IndexViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("首页"));
    // Stays true until the first viewDidAppear(), which attaches the header and footer once and
    // then clears it.
    m_isFrist = true;
    // The grid's pages: page 1 is the home call's goods, later pages the recommended goods.
    m_pages = new PageBinding(this);
    // The home reply's goods are no page of their own: an empty one still asks page 2.
    m_pages->endAtEmptyPage(2);
    // Both branches only send. The replies come back through the itemArrayChanged and
    // moreItemArrayChanged handlers below, and both of those end in showPage().
    m_pages->setAsk([this](int page) {
        if (page == 1)
            sendIndexRequest();
        else
            indexViewModel()->loadMoreItemPage(page);
    });
    // The grid keeps its own copies: those replaced go.
    connect(m_pages, &PageBinding::rowsChanged, this, [](const QVariantList &gone) {
        // The rows are deleted at once, so a Product taken from the grid may be used only until
        // the rows change. That is why the action sheet works on a copy of its own.
        for (const QVariant &row : gone)
            delete row.value<QObject *>();
    });
    // A goods added to or removed from the store anywhere, also after its page was asked, shows
    // so here ("已添加" or the add button).
    m_pages->readChanges(SessionChanges::marks(SessionChanges::StoreGoods, "itemid", "added"));
    connect(m_pages, &PageBinding::rowsMarked, this, &IndexViewController::redraw);

    m_cv = new CollectionView(view());
    // The view's resizes are watched from outside through eventFilter(), which places the list
    // again.
    view()->installEventFilter(this);
    placeList();
    // At rest the list's offset reads -64, where the bar's fade is see-through.
    m_cv->setContentInset(QMarginsF(0, kTopBars, 0, 0));
    m_cv->setContentOffset(QPointF(0, -kTopBars));
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    connect(m_cv, &ScrollView::didScroll, this, &IndexViewController::scrollViewDidScroll);

    registerObservers();

    auto *logo = new QLabel;
    logo->setPixmap(Image::imageNamed(QStringLiteral("logo_index.png")));
    logo->setAlignment(Qt::AlignCenter);
    navigationItem()->setTitleView(logo);

    // Kept for placing the back-to-top button at the end of this method.
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());

    IndexViewModel *vm = indexViewModel();
    // The carousel cell receives m_indexViewModel1 in cellForItem(), so it gets this view model
    // only after a banner array has arrived. Nothing is redrawn here; that is left to the goods or
    // to the end of the home call.
    observe(vm, &IndexViewModel::bannerArrayChanged, this, [this, vm](BannerArray *array) {
        if (array)
            m_indexViewModel1 = vm;
    });
    observe(vm, &IndexViewModel::zhuanquArrayChanged, this, [this](ZhuanquArray *array) {
        if (!array)
            return;
        // A new reply replaces the zones as a whole. A null array returns before this, so the
        // zones already shown stay.
        m_arrZhuanqu.clear();
        for (Zhuanqu *z : array->zhuanquArray())
            m_arrZhuanqu << z;
    });
    observe(vm, &IndexViewModel::itemArrayChanged, this, [this](ItemArray *array) {
        if (!array)
            return;
        // The goods that come with the home call always count as page 1, whatever was loaded
        // before.
        showPage(1, array->itemArray(), int(integerValue(array->total())));
    });
    connect(vm, &IndexViewModel::moreItemArrayChanged, this, [this, vm](ProductArray *page) {
        if (page)
            showPage(vm->moreItemPage(), page->data(), int(integerValue(page->total())));
    });
    // A failed page ends the footer and says why; the next pull-up asks the same page again.
    // A page that a new page 1 dropped shows nothing.
    connect(vm->moreItemResponse(), &Response::successChanged, this, [this, vm](bool success) {
        // Success needs nothing here, because moreItemArrayChanged has its own handler. The
        // request's failed() is asked as well, so that a response that is merely not successful is
        // not taken for a failed page.
        if (success || !vm->moreItemRequest()->failed())
            return;
        if (!m_pages->failed(int(ItemCall::integerValue(vm->moreItemRequest()->pageindex().toString()))))
            return;
        if (m_refreshView2)
            m_refreshView2->endRefreshing();
        HUD::error(vm->moreItemResponse());
    });
    // (A pull-up made while the home call runs ends with it.)
    connect(vm->indexResponse(), &Response::successChanged, this, [this, vm](bool success) {
        if (m_refreshView1)
            m_refreshView1->endRefreshing();
        if (m_refreshView2)
            m_refreshView2->endRefreshing();
        // After a success the redraw is left to showPage(). After a failure the list is redrawn
        // here, and m_pages is told about page 1 only if the request itself failed.
        if (success)
            return;
        if (vm->indexRequest()->failed())
            m_pages->failed(1);
        redraw();
    });
    connect(vm, &IndexViewModel::goodsAddFinished, this, &IndexViewController::goodsAddFinished);
    // The client id report: one observation for the screen's life.
    connect(m_pushViewModel->pushResponse(), &Response::successChanged, this, [this](bool success) {
        // The flag is set only when the report got through, so a failed one is tried again at the
        // next appearance.
        if (success)
            m_sendClientid = true;
    });

    makeNotices();

    // The load starts only after the ask function and the reply handlers are in place, so the
    // answer finds them connected. Without a user nothing is asked here.
    if (signedIn())
        m_pages->reload();

    // Each identifier must give the class that cellForItem() casts to for the same name. The casts
    // there are static, so a mismatch would not be noticed and would work on the wrong type.
    m_cv->registerCell(QStringLiteral("Cell1"), [] { return Nib::load<Cell1>(QStringLiteral("Cell1")); });
    m_cv->registerCell(QStringLiteral("Cell2"), [] { return Nib::load<Cell2>(QStringLiteral("Cell2")); });
    m_cv->registerCell(QStringLiteral("Cell3"), [] { return Nib::load<Cell3>(QStringLiteral("Cell3")); });
    m_cv->registerCell(QStringLiteral("Cell4"), [] { return Nib::load<Cell4>(QStringLiteral("Cell4")); });
    m_cv->registerCell(QStringLiteral("Cell5"), [] { return Cell5::instanceProductCell(); });

    m_addIndex = 1;

    m_scrollBtn = ScrollBtn::initWithXib();
    // The position is counted back from the bottom right of the screen: 375 by 667 gives the point
    // (345, 587).
    m_scrollBtn->setScrollBtn(m_cv, QPointF(m_mainBounds.width() - 30, m_mainBounds.height() - 80));
}

void IndexViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    setExtendsUnderTopBar(true);
    placeList();
    // An empty grid, left by a failed first load or by logoutSuccess(), is asked for again each
    // time the screen comes back.
    if (m_pages->count() == 0)
        m_pages->reload();
    redraw();
    // Other screens of the stack share the navigation bar, so the see-through look is put on at
    // each appearance and taken off again by setOpaqueBar() on leaving.
    seeThroughBarOver(m_cv);
}

bool IndexViewController::eventFilter(QObject *watched, QEvent *event) {
    // The resize is only noticed, not consumed: the event goes on to the base filter below,
    // whatever happens here.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        placeList();
    return BaseViewController::eventFilter(watched, event);
}

// With bars of 64 and a view 600 high, the list starts at -64 and is 664 high. The inset of 64
// then puts the first section at the view's own top edge, with the list's bottom still on the
// view's bottom.
void IndexViewController::placeList() {
    // From 64 points above the view (which starts at the window's top edge) down to the tab bar;
    // the inset brings the carousel to the window's top edge.
    if (m_cv)
        m_cv->setGeometry(0, -kTopBars, view()->width(), view()->height() + kTopBars);
}

void IndexViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    UserInfo *user = UserInfo::sharedInstance();
    // The tips need a signed-in member, so both the account and a non-empty member id are checked
    // first.
    if (user && user->account() && !user->account()->memberid().isEmpty())
        TipsView::showInWindow(windowOf(view()), DefaultsKeys::indexTips, QStringLiteral("index_tips.png"));
    reportClientid();
    if (m_isFrist) {
        addHeader();
        addFooter();
        m_isFrist = false;
    }
    if (m_scrollBtn)
        m_scrollBtn->putOnWindow(windowOf(view()));
    // The carousel turns only while the screen is showing. This reaches a cell that already
    // exists; a cell fetched later gets the same setting from isAppeared() in cellForItem().
    setCarouselTurning(true);
    redraw();
}

void IndexViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    setOpaqueBar();
    // The button sits on the window and not in this view, so it would stay visible over the next
    // screen if it were not taken off.
    if (m_scrollBtn)
        m_scrollBtn->takeOffWindow();
    setCarouselTurning(false);
}

void IndexViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Set a second time once the screen has gone: a scroll during the change may have faded the
    // bar again while this screen was still on top of its stack.
    setOpaqueBar();
}

void IndexViewController::setOpaqueBar() {
    if (NavigationController *nav = navigationController())
        Looks::opaqueBar(nav->navigationBar());
}

void IndexViewController::setCarouselTurning(bool on) {
    if (!m_cv)
        return;
    // The cast gives null when the carousel has no cell at the moment, for instance before the
    // list has drawn anything, and then there is nothing to switch.
    if (auto *cell = qobject_cast<Cell1 *>(m_cv->cellForItem({CarouselSection, 0})))
        cell->imagePlay->setAutoScroll(on);
}

void IndexViewController::addHeader() {
    auto *header = PullControls::attachHeader(m_cv, this);
    // The carousel rests under the see-through bars: the header comes out below them.
    header->setUnderBars(kTopBars);
    m_refreshView1 = header;
    // Attaching the header starts the first load, without its refreshing look (unless a sign-in
    // before the first appearance has asked it).
    PullControls::reportFirstLoad(header, m_pages);
}

void IndexViewController::addFooter() {
    auto *footer = PullControls::attachFooter(m_cv, this);
    m_refreshView2 = footer;
    PullControls::followEnd(footer, m_pages);
}

void IndexViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (!signedIn()) {
        // Nothing to load; the controls do not stay spinning.
        if (m_refreshView1)
            m_refreshView1->endRefreshing();
        if (m_refreshView2)
            m_refreshView2->endRefreshing();
        return;
    }
    // State 0 comes from the header and starts over at page 1; any other state asks for the next
    // page.
    if (state == 0) {
        m_addIndex = 1;
        m_pages->reload();
        // A reload makes a page still on its way useless, so the footer waiting for it is stopped
        // here.
        if (m_refreshView2)
            m_refreshView2->endRefreshing();
    } else {
        m_addIndex = 0;
        m_pages->more();
    }
}

// Called by the ask function of m_pages for page 1. Go through m_pages->reload() instead of
// calling this directly, or m_pages will not know that a page is expected.
void IndexViewController::sendIndexRequest() {
    IndexViewModel *vm = indexViewModel();
    vm->SEND_NO_CACHE_ACTION(vm->indexRequest());
}

QList<Product *> IndexViewController::arrProduct() const {
    return m_pages ? m_pages->rowsOf<Product>() : QList<Product *>();
}

int IndexViewController::lastPage() const {
    return m_pages ? m_pages->page() : 0;
}

// Takes a page of goods from either call into the grid. It owns the copies it makes until m_pages
// accepts them.
void IndexViewController::showPage(int page, const QList<Product *> &goods, int total) {
    // The grid keeps its own copies: the view model drops a page when the next one arrives.
    QVariantList rows;
    for (const Product *p : goods)
        if (p)
            rows << QVariant::fromValue<QObject *>(Model::copyOf(p, this));
    // Page 1 leaves the footer to the home call's own handler, so only later pages end it here.
    if (page > 1 && m_refreshView2)
        m_refreshView2->endRefreshing();
    // The grid ends once it holds the replies' total, or with a page without goods.
    if (!m_pages->arrived(page, rows, total)) {
        // m_pages refused the page, so the copies have no other keeper and are freed here. The
        // grid is unchanged and needs no redraw.
        for (const QVariant &row : rows)
            delete row.value<QObject *>();
        return;
    }
    redraw();
}

// Does nothing before the list exists, so notices and queued calls may use it at any time.
void IndexViewController::redraw() {
    if (m_cv)
        m_cv->reloadData();
}

void IndexViewController::scrollViewDidScroll() {
    // The bar belongs to the whole stack: only ours to fade while this screen is on top.
    if (NavigationController *nav = navigationController(); nav && nav->topViewController() == this)
        delegateScrollViewDidScroll(m_cv);
    // Off the window the button must not show (it would become a window of its own).
    if (m_scrollBtn && m_scrollBtn->parentWidget())
        m_scrollBtn->setOffSetY(m_cv->contentOffset().y());
}

// The collection view.

int IndexViewController::numberOfSections(CollectionView *) {
    return SectionCount;
}

int IndexViewController::numberOfItems(CollectionView *, int section) {
    // The four sections above the grid hold exactly one item each, even while their data is
    // missing, so the layout keeps its places during loading.
    return section == GoodsSection ? m_pages->count() : 1;
}

CollectionCell *IndexViewController::cellForItem(CollectionView *collectionView, const IndexPath &indexPath) {
    switch (indexPath.section) {
    case CarouselSection: {
        auto *cell = static_cast<Cell1 *>(collectionView->dequeueReusableCell(QStringLiteral("Cell1")));
        // Cells are reused, so the view model and delegate are set on every pass before
        // reloadNewData() draws from them.
        cell->viewModel = m_indexViewModel1;
        cell->delegate = this;
        cell->reloadNewData();
        cell->imagePlay->setAutoScroll(isAppeared());
        return cell;
    }
    case EntrySection: {
        auto *cell = static_cast<Cell2 *>(collectionView->dequeueReusableCell(QStringLiteral("Cell2")));
        cell->delegate = this;
        return cell;
    }
    case ZoneSection: {
        auto *cell = static_cast<Cell3 *>(collectionView->dequeueReusableCell(QStringLiteral("Cell3")));
        cell->delegate = this;
        const QList<Zhuanqu *> zones = arrZhuanqu();
        // With no zones yet the cell is left as it is, and not emptied.
        if (!zones.isEmpty())
            cell->reloadNewData(zones);
        return cell;
    }
    case HeadingSection:
        return collectionView->dequeueReusableCell(QStringLiteral("Cell4"));
    default: {
        auto *cell = static_cast<Cell5 *>(collectionView->dequeueReusableCell(QStringLiteral("Cell5")));
        cell->delegate = this;
        cell->reload(m_pages->rowAt<Product>(indexPath.row));
        return cell;
    }
    }
}

QSizeF IndexViewController::sizeForItem(CollectionView *, const IndexPath &indexPath) {
    const qreal w = Screen::width();
    // The scale against a width of 320. There a tile is (320 - 30) / 2 = 145 wide and 225 high,
    // and two tiles plus the insets of 10 at each side take 310, leaving 10 between them. At a
    // width of 375 a tile is about 170 by 264. The entry and heading rows keep a fixed height.
    const qreal g = w / 320.0;
    switch (indexPath.section) {
    case CarouselSection:
        return {w, 178 * g};
    case EntrySection:
        return {w, 92};
    case ZoneSection:
        return {w, 141 * g};
    case HeadingSection:
        return {w, 44};
    default:
        return {(w - 30 * g) / 2, 225 * g};
    }
}

QMarginsF IndexViewController::insetForSection(CollectionView *, int section) {
    return section == GoodsSection ? QMarginsF(10, 10, 10, 10) : QMarginsF();
}

QSizeF IndexViewController::referenceSizeForFooter(CollectionView *, int) {
    return {0, 0};
}

// Navigation.

void IndexViewController::pushVC(int value) {
    // A value without a case opens nothing.
    switch (value) {
    case 1111:
        performSegueWithIdentifier(QStringLiteral("ALProductViewController"));
        break;
    case 2222:
        performSegueWithIdentifier(QStringLiteral("ProductIndexViewController"));
        break;
    case 3333:
        // The notice count stays: only the notices themselves clear it.
        performSegueWithIdentifier(QStringLiteral("VisitRecordViewController"), this);
        break;
    case 4444:
        performSegueWithIdentifier(QStringLiteral("MyShareViewController"), this);
        break;
    default:
        break;
    }
}

void IndexViewController::pushNextVC(Banner *banner) {
    if (!banner)
        return;
    // Only the activity list is told apart by the event. Any other banner travels as the sender,
    // and prepareForSegue() gives the next screen a copy of it.
    if (banner->event() == QLatin1String("huodong"))
        performSegueWithIdentifier(QStringLiteral("HuodongViewController"),
                                   QVariant(QStringLiteral("huodong")));
    else
        performSegueWithIdentifier(QStringLiteral("ProductViewController"), banner);
}

void IndexViewController::didTapImagePlayerWithimagePlayerView(ImagePlayerView *, int index) {
    // value() gives null for an index outside the list, so a tap that arrives after the banners
    // have changed to a shorter list does nothing.
    Banner *banner = indexViewModel()->bannerArray()
                         ? indexViewModel()->bannerArray()->bannerArray().value(index)
                         : nullptr;
    if (banner)
        follow(HomeRoutes::forBannerEvent(banner->event()), banner, nullptr);
}

// Carries out a route for a tapped banner or a received push. The callers pass one of the two and
// null for the other, so each case checks the one it needs and does nothing without it.
void IndexViewController::follow(const HomeRoute &route, Banner *banner, Push *push) {
    using Opens = HomeRoute::Opens;
    switch (route.opens) {
    case Opens::Nothing:
        break;
    case Opens::WebPage:
        if (banner)
            showUrl(banner->url(), title());
        break;
    case Opens::Screen:
        openScreen(route, banner, push);
        break;
    case Opens::Tab:
        // The mark is stored before the tab is selected, so it is already there when that tab
        // comes up.
        if (route.storeShare)
            UserDefaults::standardUserDefaults()->setObject(QStringLiteral("1"), DefaultsKeys::shareShop);
        TabRoots::select(tabBarController(), route.tab);
        break;
    case Opens::Notice:
        // The home tab is selected first, so the notice page opens on this screen's own stack and
        // not behind another tab.
        TabRoots::select(tabBarController(), Tabs::Home);
        if (push)
            goToInfo(push->bId(), route.title);
        break;
    case Opens::Activity:
        openActivity(route, banner, push);
        break;
    case Opens::UpdateCheck:
        checkUpdate();
        break;
    case Opens::UpdateAlert:
        // Only a version above the running one is an update.
        if (push && VersionText::isNewer(push->version(), Application::shortVersion())) {
            auto *alert =
                new AlertView(push->title(), push->content(), this, QString(), {QStringLiteral("升级")});
            // The tag is how alertView() later knows which alert was answered, since all of them
            // report to this one delegate.
            alert->setTag(kPushUpdateAlertTag);
            alert->show();
        }
        break;
    }
    if (!route.console.isEmpty())
        qCInfo(lcConsole).noquote() << route.console;
}

// The route says what goes along as the sender: nothing, this screen or a banner.
// prepareForSegue() then turns a banner sender into the next screen's own copy.
void IndexViewController::openScreen(const HomeRoute &route, Banner *banner, Push *push) {
    switch (route.handOver) {
    case HomeRoute::HandOver::None:
        performSegueWithIdentifier(route.segue);
        break;
    case HomeRoute::HandOver::Screen:
        performSegueWithIdentifier(route.segue, this);
        break;
    case HomeRoute::HandOver::Banner:
        if (banner) {
            performSegueWithIdentifier(route.segue, banner);
        } else if (push) {
            // A push has no banner, so one is made just for the segue. The next screen receives a
            // copy, and deleteLater() lets this one live until control is back in the event loop.
            auto *made = new Banner(this);
            made->loadWithPush(push);
            performSegueWithIdentifier(route.segue, made);
            made->deleteLater();
        }
        break;
    }
}

void IndexViewController::openActivity(const HomeRoute &route, Banner *banner, Push *push) {
    if (banner) {
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        const qint64 v = integerValue(defaults->objectForKey(DefaultsKeys::versionInt));
        const qint64 f = integerValue(banner->fitversioncode());
        // Only a gated route is held back, and only below the needed number: with 12 stored and 13
        // asked for, the update alert comes up instead of the activity; 13 against 13 opens it.
        if (route.versionGated && v < f) {
            updateIsforceupdate(defaults->objectForKey(DefaultsKeys::forceupdate));
            return;
        }
        // The activity as a push of it would make it.
        Push fromBanner;
        fromBanner.setDId(banner->dId());
        fromBanner.setDLTitle(banner->dLTitle());
        fromBanner.setDTitle2(banner->dTitle2());
        fromBanner.setDImgurl(banner->dImgurl());
        fromBanner.setDSimgurl(banner->dSimgurl());
        fromBanner.setDDate(banner->dDate());
        fromBanner.setDContent(banner->dContent());
        // With a null banner the second call skips this whole branch, version check included, so
        // it goes just one level deep. From there a banner's activity and a pushed one take the
        // same path.
        openActivity(route, nullptr, &fromBanner);
        return;
    }
    if (!push)
        return;
    // The new activity has this screen as its parent. openHuodong() keeps it and releases the one
    // before.
    auto *huodong = new Huodong(this);
    huodong->loadWithPush(push);
    openHuodong(huodong);
}

void IndexViewController::openHuodong(Huodong *huodong) {
    // Opening the same object again must not delete it, so the old one goes only if it is a
    // different one.
    if (m_huodong && m_huodong != huodong)
        m_huodong->deleteLater();
    m_huodong = huodong;
    showUrl(huodong->linkurl(), QStringLiteral("活动惠详情"), 1, huodong);
}

// Shows the alert for an activity that needs a newer version. A value of 1 leaves out the cancel
// button, which moves the update button from index 1 to index 0. The two tags tell alertView()
// which numbering applies.
void IndexViewController::updateIsforceupdate(const QVariant &forceupdate) {
    const QString title = QStringLiteral("发现新版本");
    const QString message = QStringLiteral("当前活动需要更改版本的应用支持");
    AlertView *alert = nullptr;
    if (integerValue(forceupdate) == 1) {
        alert = new AlertView(title, message, this, QString(), {QStringLiteral("更新")});
        alert->setTag(kForcedActivityUpdateAlertTag);
    } else {
        alert = new AlertView(title, message, this, QStringLiteral("取消"), {QStringLiteral("更新")});
        alert->setTag(kActivityUpdateAlertTag);
    }
    alert->show();
}

void IndexViewController::alertView(AlertView *alert, int buttonIndex) {
    switch (alert->tag()) {
    case kPushUpdateAlertTag:
    case kForcedActivityUpdateAlertTag:
        // These two alerts have no cancel button, so index 0 is the update button.
        if (buttonIndex == 0)
            AppStore::openUpdatePage();
        break;
    case kActivityUpdateAlertTag:
        // Here index 0 is cancel and does nothing; the update button comes after it.
        if (buttonIndex == 1)
            AppStore::openUpdatePage();
        break;
    default:
        // The base's own alerts (the update check of an "update" banner).
        BaseViewController::alertView(alert, buttonIndex);
        break;
    }
}

void IndexViewController::setting(QObject *) {
    performSegueWithIdentifier(QStringLiteral("ShopSettingViewController"), this);
}

void IndexViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    ViewController *destination = segue->destinationViewController();
    if (!destination)
        return;
    const QString target = destination->storyboardIdentifier();
    if (target == QLatin1String("KestrelhubViewController")) {
        // The count is set to 0 before the notice goes out, because addProductSuccess() answers
        // the notice by reading the count and then clears the tab's badge.
        UserDefaults::standardUserDefaults()->setInteger(0, DefaultsKeys::addNum);
        NotificationCenter::defaultCenter()->postNotificationName(Notifications::addProductSuccess);
    }
    // The cast gives null for a string or for this screen as sender, so those go on to the check
    // below.
    if (auto *banner = qobject_cast<Banner *>(sender.value<QObject *>())) {
        // The target keeps its own copy: the next home reply replaces the carousel's banners.
        Banner *copy = Model::copyOf(banner, destination);
        destination->setProperty("banner", QVariant::fromValue<QObject *>(copy));
    } else if (target == QLatin1String("CashViewController")) {
        // The text "cash" sets the status to "0". Any other sender is taken as the balance:
        // "12.50" arrives as "12.50".
        if (sender.typeId() == QMetaType::QString && sender.toString() == QLatin1String("cash"))
            destination->setProperty("status", QStringLiteral("0"));
        else
            destination->setProperty("balance", sender.toString());
    }
}

// Events, push messages and notices.

void IndexViewController::registerObservers() {
    NotificationCenter *center = NotificationCenter::defaultCenter();
    center->addObserver(this, Notifications::registerSiteSuccess,
                        [this](const Notification &n) { registerSiteSuccess(n.object); });
    center->addObserver(this, Notifications::editSiteSuccess,
                        [this](const Notification &) { editSiteSuccess(); });
    center->addObserver(this, Notifications::addProductSuccess,
                        [this](const Notification &) { addProductSuccess(); });
    center->addObserver(this, Notifications::receivePushMessage, [this](const Notification &n) {
        // Held for the whole handling, whatever arrives meanwhile.
        const PushRecord push = n.object.value<PushRecord>();
        receivePushMessage(push.get());
    });
}

void IndexViewController::registerSiteSuccess(const QVariant &object) {
    // The tab frame returns every tab, the income tab too, to its root and refreshes it.
    const QVariantMap info = asMap(object);
    // Goes on only if "hashb" is present and true. "hbamount" is optional and is passed on only
    // when it came along, so a receiver can tell a missing amount from an empty one.
    if (!info.contains(QStringLiteral("hashb")) || !info.value(QStringLiteral("hashb")).toBool())
        return;
    QVariantMap hb{{QStringLiteral("hashb"), info.value(QStringLiteral("hashb"))}};
    if (info.contains(QStringLiteral("hbamount")))
        hb.insert(QStringLiteral("hbamount"), info.value(QStringLiteral("hbamount")));
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::displayHb, hb);
}

void IndexViewController::editSiteSuccess() {
    m_pages->reload();
}

void IndexViewController::loginSuccess() {
    m_pages->reload();
}

void IndexViewController::logoutSuccess() {
    if (m_rightBar)
        BarButtonBadge::setBadgeValue(m_rightBar, QString());
    // m_pages is made in viewDidLoad(), so before that there is no grid to clear. The badge above
    // has its own check and is handled first.
    if (!isViewLoaded())
        return;
    // The tiles and their marks were the signed-out account's; a page still on its way for it
    // is dropped with them.
    m_pages->clear();
    redraw();
}

void IndexViewController::addProductSuccess() {
    const qint64 n = UserDefaults::standardUserDefaults()->integerForKey(DefaultsKeys::addNum);
    // The badge shows the stored count, so 3 gives "3". For 0 the text is empty, which takes the
    // badge away.
    TabRoots::setBadge(tabBarController(), Tabs::Store, n > 0 ? QString::number(n) : QString());
    redraw();
}

void IndexViewController::makeNotices() {
    const QPixmap picture = Image::imageNamed(QStringLiteral("info.png"));
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    // An empty picture would make a button of no size that cannot be tapped, so 22 by 22 stands in
    // for it.
    button->setFixedSize(picture.size().isEmpty() ? QSize(22, 22) : picture.size());
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    button->setAccessibleName(QStringLiteral("消息"));
    connect(button, &QPushButton::clicked, this, &IndexViewController::info);
    m_rightBar = button;
    navigationItem()->setRightBarButtonItem(new BarButtonItem(button, this));
    // The badge is a mark and not a count: five unread notices also show "1", as displayNotice()
    // does.
    if (UnreadCounts::getInfoNum() >= 1)
        BarButtonBadge::setBadgeValue(button, QStringLiteral("1"));
}

void IndexViewController::displayNotice() {
    if (m_rightBar)
        BarButtonBadge::setBadgeValue(m_rightBar, QStringLiteral("1"));
}

void IndexViewController::info() {
    // Opening the notices counts as reading them, so the badge and the stored count are cleared
    // together. Clearing only the badge would bring it back when makeNotices() next reads the
    // count.
    if (m_rightBar)
        BarButtonBadge::setBadgeValue(m_rightBar, QString());
    UnreadCounts::clearInfoNum();
    performSegueWithIdentifier(QStringLiteral("NotifyViewController"));
}

void IndexViewController::goToInfo(const QString &infoId, const QString &title) {
    // The id is percent-encoded so that it stays one parameter: "7&x=1" goes out as "7%26x%3D1".
    // Both values are filled in by a single arg() call, so a percent sign in the encoded id is not
    // mistaken for a place marker.
    const QString url =
        QStringLiteral("http://%1/mapp/announce.htm?method=getMaDetail&id=%2")
            .arg(AppSettings::webHost(), QString::fromLatin1(QUrl::toPercentEncoding(infoId)));
    showUrl(url, title);
    if (m_rightBar)
        BarButtonBadge::setBadgeValue(m_rightBar, QString());
    UnreadCounts::clearInfoNum();
}

void IndexViewController::receivePushMessage(Push *push) {
    if (!push)
        return;
    qCInfo(lcConsole).noquote() << QStringLiteral("push.pType == %1").arg(push->pType());
    bool ok = false;
    // Spaces around the type are allowed, so " 3 " reads as 3. An empty or non-numeric type leaves
    // ok false, and the push is then only logged.
    const int type = push->pType().trimmed().toInt(&ok);
    if (ok)
        follow(HomeRoutes::forPushType(type), nullptr, push);
}

// Runs at each appearance until one report succeeds. Without a member id or a stored client id it
// returns quietly, and the next appearance tries again.
void IndexViewController::reportClientid() {
    if (m_sendClientid)
        return;
    UserInfo *user = UserInfo::sharedInstance();
    if (!user || !user->account() || user->account()->memberid().isEmpty())
        return;
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    if (!defaults->hasKey(DefaultsKeys::clientId))
        return;
    PushRequest *request = m_pushViewModel->pushRequest();
    request->setClientid(defaults->stringForKey(DefaultsKeys::clientId));
    m_pushViewModel->SEND_NO_CACHE_ACTION(request);
}

void IndexViewController::checkCashState() {
    // The check is made on first use and then kept, so finished is connected once. A connection at
    // each start would run cashStateChecked() several times for one answer.
    if (!m_cashCheck) {
        m_cashCheck = new CashStateCheck(this);
        connect(m_cashCheck, &CashStateCheck::finished, this, &IndexViewController::cashStateChecked);
    }
    m_cashCheck->start();
}

void IndexViewController::cashStateChecked(CashStateCheck::Outcome outcome, const QString &balance) {
    CashStateCheck::leadOn(this, outcome, balance);
}

// Adding goods to the store.

void IndexViewController::didSelectItem(CollectionView *, const IndexPath &indexPath) {
    // The grid is the only section whose items open the sheet; taps elsewhere end here.
    if (indexPath.section != GoodsSection)
        return;
    Product *product = m_pages->rowAt<Product>(indexPath.row);
    if (!product)
        return;
    m_product1 = product;
    ProductActionView *content = ProductActionView::instanceProductActionView();
    auto *sheet = new ActionView(content);
    content->reload(product);
    sheet->setDelegate(this);
    // The sheet's own copy of the item: the home data may reload while the sheet is open.
    const Product *chosen = Model::copyOf(product, sheet);
    // Index 2 opens the details and 1 adds the goods to the store; any other index does nothing.
    // The copy is made with the sheet as its owner, so the handler must not use it after the sheet
    // is gone.
    connect(sheet, &ActionView::clickIndexChanged, this, [this, chosen](const QVariant &index) {
        if (!chosen)
            return;
        const qint64 n = integerValue(index);
        if (n == 2)
            showUrl(chosen->linkurl(), QStringLiteral("详情"));
        else if (n == 1)
            indexViewModel()->goodsAddSteps()->add(chosen->itemid());
    });
    m_actionView = sheet;
    sheet->show();
}

void IndexViewController::dismissActionView(ActionView *, bool) {}

void IndexViewController::btnAddClick(Product *product) {
    if (!product)
        return;
    m_product1 = product;
    const QString itemid = product->itemid();
    // Goods whose id does not read as a positive number are not sent and not locked. The redraw
    // below still runs, so their button becomes usable again.
    if (ItemCall::integerValue(itemid) > 0) {
        indexViewModel()->goodsAddSteps()->add(itemid);
        // Every row with this id is locked, not just the tapped one, because the same goods may
        // stand in the grid twice: once from the home call and once from a later page.
        for (Product *p : arrProduct())
            if (p->itemid() == itemid)
                p->setIsLock(true);
    }
    // After the tile has disabled its button: a locked tile stays disabled, any other is
    // enabled again.
    QMetaObject::invokeMethod(this, &IndexViewController::redraw, Qt::QueuedConnection);
}

void IndexViewController::goodsAddFinished(const QString &itemid, bool success) {
    for (Product *p : arrProduct()) {
        if (p->itemid() != itemid)
            continue;
        // The lock set by btnAddClick() is lifted after a failure as well, so the goods can be
        // tried again. The loop does not stop at the first match, since several rows may share the
        // id.
        p->setIsLock(false);
        if (success)
            p->setAdded(true);
    }
    // A success is redrawn once, by the "addProductSuccess" that follows it (addProductSuccess()).
    if (success)
        NotificationCenter::defaultCenter()->postNotificationName(Notifications::addGoodsSuccess);
    else
        redraw();
}
