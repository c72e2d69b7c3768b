#include "store/KestrelhubViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "framework/SessionChanges.h"
#include "framework/TabRoots.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoChanges.h"
#include "framework/util/ShownNumber.h"
#include "platform/ConsoleLog.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "store/Goods.h"
#include "store/GoodsArray.h"
#include "store/GoodsEmptyCell.h"
#include "store/GoodsListRequest.h"
#include "store/GoodsSearchEmptyCell.h"
#include "store/KSHEditViewController.h"
#include "store/KestrelhubViewModel.h"
#include "store/MyShopGoodsCell.h"
#include "store/MyShopHead.h"
#include "store/SearchNoResultTbvCell.h"
#include "store/ShareGoodsViewController.h"
#include "store/SiteEditViewModel.h"
#include "store/SitePictureEditor.h"
#include "widgets/HUD.h"
#include "widgets/Looks.h"
#include "widgets/PictureView.h"
#include "widgets/ScrollBtn.h"
#include "widgets/TipsView.h"

namespace {
// The alerts this screen answers itself: deleting a goods item, and a store share with no goods.
constexpr int kDeleteAlertTag = 1;
constexpr int kShareNeedsGoodsAlertTag = 3000;
constexpr qreal kRowHeight = 120;
constexpr qreal kEmptyRowHeight = 250;

} // namespace

KestrelhubViewController::KestrelhubViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("店铺"));
    setExtendsUnderTopBar(true);
}

KestrelhubViewController::~KestrelhubViewController() {
    // The back-to-top button may sit in the window rather than in our view.
    delete m_scrollBtn.data();
}

KestrelhubViewModel *KestrelhubViewController::kestrelhubViewModel() const {
    return qobject_cast<KestrelhubViewModel *>(viewModel());
}

bool KestrelhubViewController::isAvatar() const {
    return m_editor && m_editor->isAvatar();
}

qreal KestrelhubViewController::sizedHeaderHeight(qreal atLoad, qreal now) {
    const qreal sized = now > 340 ? now - 30 : now + 15;
    return qMax(atLoad, sized);
}

void KestrelhubViewController::createViewModel() {
    setViewModel(SceneModel::create<KestrelhubViewModel>(this));
    m_setViewModel = SceneModel::create<SiteEditViewModel>(this);
}

void KestrelhubViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    KestrelhubViewModel *vm = kestrelhubViewModel();
    GoodsListRequest *request = vm->goodsListRequest();
    // 1. The header and the pull controls wait for the first appearance.
    m_first = true;
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());

    // 2. The search field in the bar.
    m_navSearchBar = NavSearchBar::initWithXib();
    m_navSearchBar->setDelegate(this);
    m_navSearchBar->resize(Screen::width() - 100, 30);
    navigationItem()->setTitleView(m_navSearchBar);

    // 3. What other screens change: edited or added goods, the store itself.
    NotificationCenter *center = NotificationCenter::defaultCenter();
    center->addObserver(this, Notifications::editGoodsSuccess,
                        [this](const Notification &n) { editGoodsSuccess(n.object.value<QObject *>()); });
    center->addObserver(this, Notifications::addGoodsSuccess, [this](const Notification &) {
        kestrelhubViewModel()->goodsAdded();
        m_tableView->pages()->reload();
    });
    center->addObserver(this, Notifications::editSiteSuccess,
                        [this](const Notification &n) { editSiteSuccess(n.object.value<QObject *>()); });
    // "selectUrlSuccess" is the picture editor's (step 11): it knows which picker we opened.

    // 4. The list, under the bar: at rest it starts below it.
    m_tableView = new SceneTableView(view());
    m_tableView->setObjectName(QStringLiteral("tableView"));
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerCell(QStringLiteral("MyShopGoodsCell"), [] { return new MyShopGoodsCell; });
    m_tableView->registerCell(QStringLiteral("GoodsEmptyCell"),
                              [] { return GoodsEmptyCell::instanceGoodsEmptyCell(); });
    m_tableView->registerCell(QStringLiteral("SearchNoResultTbvCell"),
                              [] { return SearchNoResultTbvCell::instanceSearchNoResultCell(); });
    m_tableView->setSceneDelegate(this);
    m_tableView->initPage();
    const qreal barBottom = NavigationBar::StatusBarHeight + NavigationBar::Height;
    m_tableView->setContentInset(QMarginsF(0, barBottom, 0, 0));
    m_tableView->setContentOffset(QPointF(0, -barBottom));

    // 5. The header.
    m_kshHeadView = MyShopHead::instanceMyShopHeard();
    // The header follows the record: a change made on any screen shows here at once.
    UserInfoChanges::follow(this, [this](UserInfo *user) { m_kshHeadView->displyUserInfo(user); });
    connect(m_kshHeadView->btnSet, &QPushButton::clicked, this, [this] { setting(m_kshHeadView->btnSet); });
    connect(m_kshHeadView->btnIcon, &QPushButton::clicked, this, [this] { setting(m_kshHeadView->btnIcon); });
    connect(m_kshHeadView->btnShare, &QPushButton::clicked, this,
            [this] { shareShop(m_kshHeadView->btnShare); });
    connect(m_kshHeadView->btnReview, &QPushButton::clicked, this,
            [this] { eyeShop(m_kshHeadView->btnReview); });
    m_tableView->setTableHeaderView(m_kshHeadView);
    m_headHeight1 = m_kshHeadView->height();

    // 6. Live pages, and the end of a call that did not bring one.
    observe(vm, &KestrelhubViewModel::goodsArrayChanged, this, [this](GoodsArray *page) {
        if (page)
            applyLivePage(page);
    });
    connect(vm->goodsListResponse(), &Response::successChanged, this, [this](bool success) {
        if (success)
            return;
        PageBinding *pages = m_tableView->pages();
        const bool newQuery = pages->awaitsNewQuery() && pages->waiting() == 1;
        // The rows stay the last query's under the sort or keyword just chosen: say that it failed.
        if (m_tableView->pageFailed(
                int(integerValue(kestrelhubViewModel()->goodsListRequest()->pageindex()))) &&
            newQuery)
            HUD::error(kestrelhubViewModel()->goodsListResponse());
        if (m_loadPending) {
            m_loadPending = false;
            HUD::finished1();
        }
    });

    // 7. The stored first page, until the server's comes.
    const int account = m_account;
    vm->cachedGoodsArray(this, [this, account](GoodsArray *page, const QString &sortfield) {
        if (page)
            applyCachedPage(account == m_account ? page : nullptr, sortfield);
        if (page)
            page->deleteLater();
    });

    // 8. A page is asked by setting the request's page; the request's page size is the list's.
    m_tableView->pages()->setAsk([this](int page) { kestrelhubViewModel()->loadPage(page); });
    // A goods removed from the store, also after its page was asked, stays out.
    m_tableView->pages()->readChanges(SessionChanges::drops(SessionChanges::StoreGoods, "itemid"));
    connect(m_tableView->pages(), &PageBinding::rowsMarked, this, [this] { m_tableView->reloadData(); });
    m_tableView->pages()->setQuery([this] { return query(); },
                                   [this](const QVariant &query) { putQueryBack(query); });
    m_tableView->setPageSize(integerValue(request->pagesize()) > 0 ? int(integerValue(request->pagesize()))
                                                                   : 20);

    // 9. A delete that went through takes its row out and keeps the others.
    connect(vm, &KestrelhubViewModel::goodsDeleted, this, &KestrelhubViewController::removeGoodsRow);

    // 10. The sort: the first value ("new") sends the first call of the load.
    m_kshHeadView->btnNew->setChecked(true);
    observe(m_kshHeadView, &MyShopHead::sortChanged, this, [this](const QString &sort) {
        if (sort.isNull())
            return;
        kestrelhubViewModel()->goodsListRequest()->setSortfield(sort);
        m_tableView->pages()->newQuery();
    });

    // 11. Picture changes.
    m_editor = new SitePictureEditor(
        this, m_setViewModel, [this](const QString &url) { displayAvatar1(url); },
        [this](const QString &url) { displayBg1(url); });

    // 12. Back to the top.
    m_scrollBtn = ScrollBtn::initWithXib();
    m_scrollBtn->setScrollBtn(m_tableView, QPointF(m_mainBounds.width() - 30, m_mainBounds.height() - 80));
    connect(m_tableView, &ScrollView::contentOffsetChanged, this, [this] { scrollViewDidScroll(); });
    connect(m_tableView, &ScrollView::didEndScrollingAnimation, this,
            [this] { scrollViewDidEndScrollingAnimation(); });

    // 13. The progress display, until the first page or the first failure.
    if (m_loadPending) {
        HUD::wait1In(view());
    }
}

QVariantList KestrelhubViewController::copies(GoodsArray *page) {
    // The rows keep their own records: the view model replaces its page with every reply.
    QVariantList items;
    for (Goods *goods : page->data())
        items << QVariant::fromValue<QObject *>(Model::copyOf(goods, this));
    return items;
}

QVariant KestrelhubViewController::query() const {
    const GoodsListRequest *request = kestrelhubViewModel()->goodsListRequest();
    // A search for nothing is not the whole store: the keyword's absence counts.
    return QVariantList{request->sortfield(), request->keyword().isNull(), request->keyword()};
}

void KestrelhubViewController::putQueryBack(const QVariant &query) {
    const QVariantList parts = query.toList();
    if (parts.size() != 3)
        return;
    GoodsListRequest *request = kestrelhubViewModel()->goodsListRequest();
    request->setSortfield(parts.at(0).toString());
    request->setKeyword(parts.at(1).toBool() ? QString() : parts.at(2).toString());
    m_kshHeadView->showSort(request->sortfield());
    m_navSearchBar->tf()->setText(request->keyword());
    m_isSearch = false;
}

void KestrelhubViewController::applyCachedPage(GoodsArray *page, const QString &sortfield) {
    // A stored copy never replaces what the server sent, nor shows another account's goods.
    if (!page || m_tableView->page() > 0)
        return;
    const QVariantList old = m_tableView->dataArray();
    // Stored without a keyword: the whole store, in the sort it was stored with.
    const QVariant stored = sortfield.isNull() ? QVariant() : QVariantList{sortfield, true, QString()};
    m_tableView->showStored(copies(page), int(integerValue(page->total())), stored);
    kestrelhubViewModel()->countStoreGoods(page);
    // The count is the stored page's, as its rows are, until the server's comes.
    m_kshHeadView->lbNum->setText(ShownNumber::count(QStringLiteral("%1"), page->total()));
    m_tableView->reloadData();
    for (const QVariant &item : old)
        if (QObject *goods = item.value<QObject *>())
            goods->deleteLater();
}

void KestrelhubViewController::applyLivePage(GoodsArray *page) {
    const int number = int(integerValue(kestrelhubViewModel()->goodsListRequest()->pageindex()));
    const QVariantList old = number == 1 ? m_tableView->dataArray() : QVariantList();
    // The page's rows as the list's own copies (a page nobody waits for any more is dropped).
    const QVariantList items = copies(page);
    if (!m_tableView->pageArrived(number, items, int(integerValue(page->total())))) {
        for (const QVariant &item : items)
            delete item.value<QObject *>();
        return;
    }
    m_tableInit = true;
    // A first page that no search asked for: the search field empties, and no goods means
    // the empty store.
    if (number == 1 && kestrelhubViewModel()->goodsListRequest()->keyword().isNull()) {
        m_navSearchBar->tf()->clear();
        // Editing ends there; the focus elsewhere (a key user's, an alert's) stays where it is.
        if (m_navSearchBar->tf()->hasFocus())
            m_navSearchBar->tf()->clearFocus();
        m_isNoData = items.isEmpty();
    }
    // A search that found nothing shows its own empty row; the search is over.
    if (!m_isNoData)
        m_noSearchData = items.isEmpty() && m_isSearch;
    m_isSearch = false;
    // The header's WeChat and goods count.
    showWechat(UserInfo::sharedInstance(), page->total());
    // The rows, with the spinner gone.
    m_tableView->reloadData();
    m_loadPending = false;
    HUD::finished1();
    for (const QVariant &item : old)
        if (QObject *goods = item.value<QObject *>())
            goods->deleteLater();
}

void KestrelhubViewController::removeGoodsRow(const QString &) {
    // The session's record of changes took the row out as the delete succeeded, and takes it out
    // of a page asked before it too (readChanges above): what is left is the count and the end.
    PageBinding *pages = m_tableView->pages();
    // A page 1 on its way was asked before the delete: asked anew, it brings the count of after.
    if (pages->waiting() == 1) {
        pages->reload();
        return;
    }
    if (!m_kshHeadView->lbNum->text().isEmpty())
        m_kshHeadView->lbNum->setText(QString::number(pages->total()));
    // The last row gone: the store's page 1 says whether it is empty now.
    if (pages->count() == 0 && pages->waiting() == 0)
        pages->reload();
    m_tableView->reloadData();
}

void KestrelhubViewController::showWechat(UserInfo *user, const QString &total) {
    const QString weixin = user && user->account() ? user->account()->weixin() : QString();
    m_kshHeadView->lbWechat->setText(weixin);
    m_kshHeadView->imgWechat->setHidden(weixin.isEmpty());
    // A total that is no whole count shows nothing, never a zero or a part of it.
    m_kshHeadView->lbNum->setText(ShownNumber::count(QStringLiteral("%1"), total));
}

void KestrelhubViewController::loginSuccess() {
    // A tab not shown yet loads everything for the new account when it is.
    if (!isViewLoaded())
        return;
    // Nothing of the previous account stays on screen while the new one's goods come.
    clearAccount();
    m_tableView->pages()->reload();
}

void KestrelhubViewController::logoutSuccess() {
    if (isViewLoaded())
        clearAccount();
}

void KestrelhubViewController::clearAccount() {
    ++m_account;
    m_tableInit = false;
    kestrelhubViewModel()->forgetStoreGoodsCount();
    forgetDelGoods();
    const QVariantList old = m_tableView->dataArray();
    m_tableView->pages()->clear();
    m_tableView->endAllRefreshing();
    m_tableView->reloadData();
    for (const QVariant &item : old)
        if (QObject *goods = item.value<QObject *>())
            goods->deleteLater();
    m_kshHeadView->lbWechat->clear();
    m_kshHeadView->lbNum->clear();
    m_kshHeadView->imgWechat->hide();
    m_kshHeadView->displyUserInfo(UserInfo::sharedInstance());
    // The next account starts with its whole store, newest goods first, as at a fresh start.
    m_kshHeadView->resetSort();
    GoodsListRequest *request = kestrelhubViewModel()->goodsListRequest();
    request->setSortfield(m_kshHeadView->sort());
    request->setKeyword(QString());
    m_navSearchBar->tf()->clear();
    m_searchBarText.clear();
    m_isSearch = false;
    m_isNoData = false;
    m_noSearchData = false;
}

void KestrelhubViewController::ClickSearch() {
    m_isSearch = true;
    m_navSearchBar->tf()->clearFocus();
    const QString text = m_navSearchBar->tf()->text();
    kestrelhubViewModel()->goodsListRequest()->setKeyword(text.isNull() ? QStringLiteral("") : text);
    m_tableView->pages()->newQuery();
}

void KestrelhubViewController::clean() {
    // The field's ⊗ ends the search: the whole store is the next query, as after a pull-down. A
    // search for the term still applies only while its term is in view.
    GoodsListRequest *request = kestrelhubViewModel()->goodsListRequest();
    if (request->keyword().isNull())
        return;
    m_searchBarText.clear();
    m_isSearch = false;
    request->setKeyword(QString());
    m_tableView->pages()->newQuery();
}

void KestrelhubViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0) {
        m_searchBarText.clear();
        m_isSearch = false;
        GoodsListRequest *request = kestrelhubViewModel()->goodsListRequest();
        // Under a search's results the whole store is another query.
        const bool searched = !request->keyword().isNull();
        request->setKeyword(QString());
        if (searched) {
            m_tableView->pages()->newQuery();
            return;
        }
    }
    m_tableView->pull(state);
}

int KestrelhubViewController::numberOfRows(TableView *, int) {
    const int n = int(m_tableView->dataArray().size());
    return n == 0 && m_tableInit ? 1 : n;
}

TableCell *KestrelhubViewController::cellForRow(TableView *table, const IndexPath &indexPath) {
    const QVariantList items = m_tableView->dataArray();
    if (items.isEmpty()) {
        if (!isBlankString(m_searchBarText))
            return GoodsSearchEmptyCell::instanceGoodsSearchEmptyCell(m_searchBarText);
        // No hit, or the last hit deleted: the rows are a search's, not the whole store's.
        const QVariantList shown = m_tableView->pages()->shownQuery().toList();
        if (m_noSearchData || (shown.size() == 3 && !shown.at(1).toBool()))
            return table->dequeueReusableCell(QStringLiteral("SearchNoResultTbvCell"));
        auto *empty =
            static_cast<GoodsEmptyCell *>(table->dequeueReusableCell(QStringLiteral("GoodsEmptyCell")));
        empty->setSelectionStyle(TableCell::SelectionStyle::None);
        empty->btn->disconnect(this);
        connect(empty->btn, &QPushButton::clicked, this, [this] { cellBtnClick(); });
        return empty;
    }
    auto *cell =
        static_cast<MyShopGoodsCell *>(table->dequeueReusableCell(QStringLiteral("MyShopGoodsCell")));
    cell->reload(qobject_cast<Goods *>(items.value(indexPath.row).value<QObject *>()), indexPath.row);
    cell->setSelectionStyle(TableCell::SelectionStyle::None);
    const QList<QPair<QPushButton *, void (KestrelhubViewController::*)(QObject *)>> actions{
        {cell->btnShare, &KestrelhubViewController::shareGoods},
        {cell->btnShare1, &KestrelhubViewController::shareGoods},
        {cell->btnShare2, &KestrelhubViewController::shareGoods},
        {cell->btnEdit, &KestrelhubViewController::editGoods},
        {cell->btnReview, &KestrelhubViewController::eyeGoods},
        {cell->btnDel, &KestrelhubViewController::delGoods}};
    for (const auto &[button, action] : actions) {
        button->disconnect(this);
        connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
    }
    return cell;
}

qreal KestrelhubViewController::heightForRow(TableView *, const IndexPath &) {
    return m_tableView->dataArray().isEmpty() ? kEmptyRowHeight : kRowHeight;
}

void KestrelhubViewController::scrollViewDidScroll() {
    // The bar is the stack's: only ours to fade while we are its top screen.
    if (NavigationController *nav = navigationController(); nav && nav->topViewController() == this)
        delegateScrollViewDidScroll(m_tableView);
    const qreal y = m_tableView->contentOffset().y();
    if (m_scrollBtn)
        m_scrollBtn->setOffSetY(y);
    qCInfo(lcConsole, "%f", y);
}

void KestrelhubViewController::scrollViewDidEndScrollingAnimation() {
    if (!m_scrollBtn || !m_scrollBtn->isDragging())
        return;
    m_tableView->setContentOffset(QPointF(0, -(NavigationBar::StatusBarHeight + NavigationBar::Height)));
    m_scrollBtn->setIsDragging(false);
}

void KestrelhubViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    UserDefaults::standardUserDefaults()->setInteger(0, DefaultsKeys::addNum);
    TabRoots::setBadge(tabBarController(), Tabs::Store, QString());
    setExtendsUnderTopBar(true);
    seeThroughBarOver(m_tableView);
}

void KestrelhubViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    Window *window = Application::sharedApplication()->keyWindow();
    // (1) The tip, once per window.
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    if (!defaults->boolForKey(DefaultsKeys::kshTips) && window)
        TipsView::showInWindow(window, DefaultsKeys::kshTips, QStringLiteral("ksh_tips.png"));
    // (2) Another screen asked for the store share.
    if (defaults->boolForKey(DefaultsKeys::kshTips) &&
        integerValue(defaults->objectForKey(DefaultsKeys::shareShop)) == 1)
        shareShop();
    // (3) The header's final height and the pull controls, once.
    if (m_first) {
        m_headHeight2 =
            m_kshHeadView->height() > 340 ? m_kshHeadView->height() - 30 : m_kshHeadView->height() + 15;
        m_kshHeadView->setGeometry(0, 0, m_tableView->width(), int(qMax(m_headHeight1, m_headHeight2)));
        m_tableView->setTableHeaderView(m_kshHeadView);
        m_tableView->addHeader();
        m_tableView->addFooter();
        m_kshHeadView->addBord();
        m_first = false;
    }
    // (4) The back-to-top button on the window.
    if (m_scrollBtn)
        m_scrollBtn->putOnWindow(window);
}

void KestrelhubViewController::resetBar() {
    if (NavigationController *nav = navigationController())
        Looks::opaqueBar(nav->navigationBar());
}

void KestrelhubViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    resetBar();
    if (m_scrollBtn)
        m_scrollBtn->takeOffWindow();
}

void KestrelhubViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    resetBar();
    UserDefaults::standardUserDefaults()->setObject(QStringLiteral("0"), DefaultsKeys::shareShop);
}

Goods *KestrelhubViewController::goodsAt(QObject *sender) const {
    if (!sender)
        return nullptr;
    bool ok = false;
    const int index = sender->property("tag").toInt(&ok);
    const QVariantList items = m_tableView->dataArray();
    // A list replaced between drawing and tapping: the tag names no row any more.
    if (!ok || index < 0 || index >= items.size())
        return nullptr;
    return qobject_cast<Goods *>(items.at(index).value<QObject *>());
}

void KestrelhubViewController::shareShop(QObject *) {
    // The store's goods count, not the rows a search left on screen.
    if (!m_tableView->dataArray().isEmpty() || kestrelhubViewModel()->storeGoodsCount() > 0) {
        performSegueWithIdentifier(QStringLiteral("ShareShopViewController"), static_cast<QObject *>(this));
        return;
    }
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("必须要先进货(至少1件)才能分享"), this,
                                QStringLiteral("立即选货"), {QStringLiteral("取消")});
    alert->setTag(kShareNeedsGoodsAlertTag);
    alert->show();
}

void KestrelhubViewController::eyeShop(QObject *) {
    UserInfo *user = UserInfo::sharedInstance();
    showUrl(user && user->site() ? user->site()->sitedomain() : QString(), QStringLiteral("预览"));
}

void KestrelhubViewController::copyShop(QObject *) {
    UserInfo *user = UserInfo::sharedInstance();
    const QString link = user && user->site() ? user->site()->sitedomain() : QString();
    if (link.trimmed().isEmpty()) {
        HUD::msg(ShareLinkViewController::noLinkMessage());
        return;
    }
    Pasteboard::generalPasteboard()->setString(link);
    HUD::tips(QStringLiteral("链接复制成功！"));
}

void KestrelhubViewController::shareGoods(QObject *sender) {
    if (Goods *goods = goodsAt(sender))
        performSegueWithIdentifier(QStringLiteral("ShareGoodsViewController"), static_cast<QObject *>(goods));
}

void KestrelhubViewController::eyeGoods(QObject *sender) {
    if (Goods *goods = goodsAt(sender))
        showUrl(goods->linkurl(), QStringLiteral("预览"));
}

void KestrelhubViewController::editGoods(QObject *sender) {
    if (Goods *goods = goodsAt(sender))
        performSegueWithIdentifier(QStringLiteral("KSHEditViewController"), static_cast<QObject *>(goods));
}

void KestrelhubViewController::delGoods(QObject *sender) {
    Goods *goods = goodsAt(sender);
    if (!goods)
        return;
    // The alert's item is a copy: the list may reload under the open alert.
    forgetDelGoods();
    m_delGoods = Model::copyOf(goods, this);
    auto *alert = new AlertView(goods->title(), QStringLiteral("您确定要删除此商品吗？"), this,
                                QStringLiteral("取消"), {QStringLiteral("删除")});
    alert->setTag(kDeleteAlertTag);
    alert->show();
}

void KestrelhubViewController::forgetDelGoods() {
    delete m_delGoods;
    m_delGoods = nullptr;
}

void KestrelhubViewController::copyGoods(QObject *sender) {
    if (Goods *goods = goodsAt(sender)) {
        if (goods->linkurl().trimmed().isEmpty()) {
            HUD::msg(ShareLinkViewController::noLinkMessage());
            return;
        }
        Pasteboard::generalPasteboard()->setString(goods->linkurl());
        HUD::tips(QStringLiteral("链接复制成功！"));
    }
}

void KestrelhubViewController::cellBtnClick(QObject *) {
    performSegueWithIdentifier(QStringLiteral("ProductIndexViewController"), static_cast<QObject *>(this));
}

void KestrelhubViewController::alertView(AlertView *alert, int buttonIndex) {
    if (alert->tag() == kDeleteAlertTag) {
        if (buttonIndex == 1 && m_delGoods)
            kestrelhubViewModel()->deleteGoods(m_delGoods->itemid());
        forgetDelGoods();
        return;
    }
    if (alert->tag() == kShareNeedsGoodsAlertTag) {
        if (buttonIndex == 0)
            cellBtnClick();
        return;
    }
    BaseViewController::alertView(alert, buttonIndex);
}

void KestrelhubViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    BaseViewController::prepareForSegue(segue, sender);
    m_editor->prepareForSegue(segue);
    QObject *object = sender.value<QObject *>();
    if (!object || object->metaObject() != &Goods::staticMetaObject)
        return;
    auto *goods = static_cast<Goods *>(object);
    ViewController *destination = segue->destinationViewController();
    if (auto *edit = qobject_cast<KSHEditViewController *>(destination))
        edit->setGoods(goods);
    else if (auto *share = qobject_cast<ShareGoodsViewController *>(destination))
        share->setGoods(goods);
    else
        destination->setProperty("goods", QVariant::fromValue<QObject *>(goods));
}

void KestrelhubViewController::setting(QObject *sender) {
    if (sender == m_kshHeadView->btnIcon)
        m_editor->avatarClick();
    else
        m_editor->bgClick();
}

void KestrelhubViewController::displayAvatar1(const QString &url) {
    ImageLoader::shared()->setImage(m_kshHeadView->imgIcon, url,
                                    Image::imageNamed(QStringLiteral("default_avatar.png")));
}

void KestrelhubViewController::displayBg1(const QString &url) {
    ImageLoader::shared()->setImage(m_kshHeadView->img, url,
                                    Image::imageNamed(QStringLiteral("default_bg.png")));
}

void KestrelhubViewController::editSiteSuccess(QObject *userInfo) {
    m_kshHeadView->displyUserInfo(qobject_cast<UserInfo *>(userInfo));
    // The income tab starts again from its root and refreshes, as after a sign-in.
    TabRoots::restart(tabBarController(), Tabs::Income, RootOperations::loginSuccess);
}

void KestrelhubViewController::editSiteSuccess2(UserInfo *userInfo) {
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::editSiteSuccess,
                                                              QVariant::fromValue<QObject *>(userInfo));
}

void KestrelhubViewController::editGoodsSuccess(QObject *edited) {
    if (const auto *goods = qobject_cast<const Goods *>(edited); goods && !goods->itemid().isEmpty()) {
        for (const QVariant &item : m_tableView->dataArray()) {
            if (auto *row = qobject_cast<Goods *>(item.value<QObject *>());
                row && row->itemid() == goods->itemid()) {
                row->setTitle(goods->title());
                row->setDescription(goods->description());
            }
        }
        m_tableView->reloadData();
    }
    m_tableView->pages()->reload();
}
