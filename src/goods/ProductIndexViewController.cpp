/*
 * Shows the goods grid in two modes, chosen by whether a banner is set. In browse mode the
 * category bar and the platform list report a key to `filterChanged`, which stores it and asks for
 * page 1; `willSendList` then copies the stored keys into the request. The request therefore holds
 * what was last asked and the `m_chosen` fields what the bars name, and `pageArrived` compares the
 * two before it lets a page be shown. With a banner the filters are written once in `viewDidLoad`
 * and that comparison is skipped.
 */
#include "goods/ProductIndexViewController.h"

#include <QScopedValueRollback>

#include "framework/FeatureContract.h"
#include "framework/PageBinding.h"
#include "goods/AdvarrayArray.h"
#include "goods/CategoryArray.h"
#include "goods/KindView.h"
#include "goods/ProductArray.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchBarButton.h"
#include "goods/SelConditionCell.h"
#include "goods/SideKindView.h"
#include "platform/Observe.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/Window.h"
#include "widgets/ButtonTitle.h"
#include "widgets/TipsView.h"

void ProductIndexViewController::viewDidLoad() {
    CatalogueGridViewController::viewDidLoad();
    // Both flags stay true until the first page arrives or a list call fails.
    m_isJustRunOne1 = true;
    m_isJustRunOne2 = true;
    m_slide = new NavigationBarSlide(this);
    const bool browse = !banner();
    if (!browse)
        setTitle(banner()->name());
    loadGrid(!browse);

    ProductViewModel *vm = productViewModel();
    if (browse) {
        m_searchBarButton = SearchBarButton::titleOf(this);
        m_kindView = KindView::barAtTop(view(), nullptr);

        m_sideKindView = SideKindView::initWithXib(view());

        m_selConditionView = SelConditionCell::instanceSelConditionCell(view());
        // This bar sits directly under the category bar. `gridFrame` starts the grid at a fixed
        // 88, so a change to either bar's height has to be matched there.
        m_selConditionView->setGeometry(0, m_kindView->y() + m_kindView->height(), m_mainBounds.width(), 44);
        m_selConditionView->stackUnder(m_kindView);
        m_selConditionView->reloadNewData(nullptr);
        if (!m_sideKindView->selectKeyName().isEmpty())
            ButtonTitle::set(m_selConditionView->selBtn6, m_sideKindView->selectKeyName());
        m_selConditionView->conditionDelegate = this;
        m_selConditionView->show();
        // The condition bar was created after the side list and would cover it, so the side list
        // is lifted back on top.
        m_sideKindView->raise();
    }
    cv()->setGeometry(gridFrame());
    cv()->registerCell(QStringLiteral("SelConditionCell"),
                       [] { return SelConditionCell::instanceSelConditionCell(); });

    ProductListRequest *request = vm->productListRequest();
    if (browse) {
        // The chosen keys start empty and are filled by the bars. They reach the request in
        // `willSendList`, so category and platform are not set on it here.
        m_chosenCategoryid.clear();
        m_chosenAdvuid.clear();
        request->setKeyword(QString());
        request->setSortfield(QStringLiteral("new"));
    } else {
        // `willSendList` returns early when there is a banner, so these values stay in the request
        // for the later pages too.
        request->setCategoryid(banner()->categoryid());
        request->setSortfield(banner()->sortfield());
        request->setKeyword(banner()->keyword());
        request->setAdvuid(banner()->advuid());
    }

    observe(vm, &ProductViewModel::categoryArrayChanged, this, [this](CategoryArray *categories) {
        if (!m_kindView || !categories || categories->category().isEmpty())
            return;
        const QList<CategoryEntry *> list = categories->category();
        // Lists are compared by length: after 12 categories, another reply with 12 leaves the bar
        // and the user's choice in it alone. This matters because replies can bring the lists
        // again and a reload makes the bar choose its first entry.
        if (int(list.size()) == m_count)
            return;
        // Set while the bar reloads, so that `filterChanged` can tell the bar's own first choice
        // from a tap. The rollback restores the old value on leaving the scope, after the reload.
        const QScopedValueRollback arriving(m_listsArriving, true);
        m_kindView->reload(QList<QObject *>(list.cbegin(), list.cend()));
        m_count = int(list.size());
    });
    observe(vm, &ProductViewModel::advarrayArrayChanged, this, [this](AdvarrayArray *platforms) {
        if (!m_sideKindView || !platforms || platforms->advarray().isEmpty())
            return;
        const QList<Advarray *> list = platforms->advarray();
        const QScopedValueRollback arriving(m_listsArriving, true);
        m_sideKindView->reloadData(QList<QObject *>(list.cbegin(), list.cend()));
    });
    if (m_kindView)
        observe(m_kindView.data(), &KindView::selectKeyChanged, this, [this](const QString &key) {
            // An empty key is not a choice and must not overwrite the stored one.
            if (!key.isEmpty())
                filterChanged(key, true);
        });
    if (m_sideKindView) {
        observe(m_sideKindView.data(), &SideKindView::selectKeyChanged, this, [this](const QString &key) {
            if (!key.isEmpty())
                filterChanged(key, false);
        });
        // At once, not with the next page: the call on its way carries it already.
        connect(m_sideKindView.data(), &SideKindView::selectKeyNameChanged, this,
                &ProductIndexViewController::showPlatformName);
    }

    connect(cv(), &ScrollView::willBeginDragging, this,
            &ProductIndexViewController::scrollViewWillBeginDragging);
    connect(cv(), &ScrollView::didEndDragging, this, &ProductIndexViewController::scrollViewDidEndDragging);
    connect(cv(), &ScrollView::didEndDecelerating, this,
            &ProductIndexViewController::scrollViewDidEndDecelerating);
    showLoadingOverlay();
}

QRect ProductIndexViewController::gridFrame() {
    const QRect all = view()->rect();
    if (banner())
        return all;
    // The 88 points on top belong to the two bars. A view lower than that gives a height of 0, not
    // a negative one.
    return QRect(0, 88, all.width(), qMax(0, all.height() - 88));
}

// Stores the choice and then takes one of three ways: before the first send it just waits, during
// a list reload it queues a check, and after a tap it asks for page 1 at once.
void ProductIndexViewController::filterChanged(const QString &key, bool isCategory) {
    (isCategory ? m_chosenCategoryid : m_chosenAdvuid) = key;
    // Until the first send a choice waits for it: that send carries it.
    if (!m_firstAsked)
        return;
    // Lists that arrive choose their first entries by themselves. When a reply brought them, its
    // page is held against the choice as it arrives (pageArrived); otherwise the choice is asked.
    if (m_listsArriving) {
        // Queued, so the check runs after the current reply has been dealt with. If `pageArrived`
        // has asked again by then, the check finds a page waiting or no difference and does
        // nothing.
        QMetaObject::invokeMethod(this, &ProductIndexViewController::askChoiceUnlessAsked,
                                  Qt::QueuedConnection);
        return;
    }
    if (header())
        header()->beginRefreshing(); // the look only: the send is below
    sendFirstPage();
}

// Works because `willSendList` writes the filters into the request for page 1 and leaves them
// alone for later pages. Changing the request's filters elsewhere would make this answer wrong.
bool ProductIndexViewController::choiceDiffersFromAsked() const {
    const ProductListRequest *request = productViewModel()->productListRequest();
    return request->categoryid() != m_chosenCategoryid || request->advuid() != m_chosenAdvuid;
}

void ProductIndexViewController::askChoiceUnlessAsked() {
    // When both bars reload in one go, two of these checks are queued. The first sends page 1 with
    // both keys, and the second then has nothing left to ask.
    if (pages()->waiting() != 0 || !choiceDiffersFromAsked())
        return;
    if (header())
        header()->beginRefreshing();
    sendFirstPage();
}

// The cached lists are local and answer at once: waiting for them lets the first call carry
// the first category and platform the bars choose from them.
void ProductIndexViewController::firstLoad() {
    ProductViewModel *vm = productViewModel();
    if (banner() || vm->cacheRead()) {
        CatalogueGridViewController::firstLoad();
        return;
    }
    // The handler is this method again, which loads once the cache is read. The single-shot
    // connection drops itself after the first signal, so a later one cannot start another first
    // load.
    connect(vm, &ProductViewModel::cacheReadFinished, this, &ProductIndexViewController::firstLoad,
            Qt::SingleShotConnection);
}

void ProductIndexViewController::willSendList(int page) {
    // A later page keeps the filters of the page 1 before it.
    if (page != 1 || banner())
        return;
    // From here on `filterChanged` sends a new choice by itself. Set before the request is filled,
    // since this send carries the keys chosen so far.
    m_firstAsked = true;
    ProductListRequest *request = productViewModel()->productListRequest();
    request->setCategoryid(m_chosenCategoryid);
    request->setAdvuid(m_chosenAdvuid);
}

bool ProductIndexViewController::pageArrived(ProductArray *page) {
    m_isJustRunOne1 = false;
    m_isJustRunOne2 = false;
    // The goods shown are those the bars name. A page 1 asked before the bars had their lists
    // (none were cached, and this reply brought them) is not shown: their choice is asked instead.
    const ProductListRequest *request = productViewModel()->productListRequest();
    // Example: page 1 was asked with an empty category, and its reply made the bar choose "5". The
    // keys differ, so page 1 is asked again and `false` keeps this page off the grid. The second
    // reply was asked with "5", matches the choice and is shown, so this does not go round in
    // circles.
    if (!banner() && request->pageindex().toInt() == 1 && pages()->waiting() == 1 &&
        choiceDiffersFromAsked()) {
        sendFirstPage();
        return false;
    }
    return CatalogueGridViewController::pageArrived(page);
}

void ProductIndexViewController::listCallEnded(bool success) {
    CatalogueGridViewController::listCallEnded(success);
    // A failed call brings no page to `pageArrived`, so the first-run flags are cleared here as
    // well.
    if (!success) {
        m_isJustRunOne1 = false;
        m_isJustRunOne2 = false;
    }
}

// Leaves the cell as it is and uses the call to keep the platform button's title current.
void ProductIndexViewController::configureCell(CollectionCell *, const IndexPath &) {
    showPlatformName();
}

void ProductIndexViewController::showPlatformName() {
    if (m_selConditionView && m_sideKindView && !m_sideKindView->selectKeyName().isEmpty())
        ButtonTitle::set(m_selConditionView->selBtn6, m_sideKindView->selectKeyName());
}

QVariantMap ProductIndexViewController::query() const {
    QVariantMap query = CatalogueGridViewController::query();
    if (!banner()) {
        // Read from the request, not from the `m_chosen` fields, so the saved query names the
        // filters last asked for and not a choice still waiting to be sent.
        const ProductListRequest *request = productViewModel()->productListRequest();
        query.insert(QStringLiteral("categoryid"), request->categoryid());
        query.insert(QStringLiteral("advuid"), request->advuid());
    }
    return query;
}

void ProductIndexViewController::putQueryBack(const QVariantMap &query) {
    CatalogueGridViewController::putQueryBack(query);
    if (banner())
        return;
    // The stored choice and the request get the same keys. If just one were set,
    // `choiceDiffersFromAsked` would report a difference and the restored list would be asked for
    // again.
    m_chosenCategoryid = query.value(QStringLiteral("categoryid")).toString();
    m_chosenAdvuid = query.value(QStringLiteral("advuid")).toString();
    ProductListRequest *request = productViewModel()->productListRequest();
    request->setCategoryid(m_chosenCategoryid);
    request->setAdvuid(m_chosenAdvuid);
    if (m_kindView)
        m_kindView->showChosen(m_chosenCategoryid);
    if (m_sideKindView)
        m_sideKindView->showChosen(m_chosenAdvuid);
    // Comes after `showChosen`, because the title is read from the side list.
    showPlatformName();
}

void ProductIndexViewController::selConditionCell(int code) {
    // Code 10 does not sort; every other code is passed on as a sort code.
    if (code == 10)
        return;
    applySortCode(code);
}

void ProductIndexViewController::selConditionCell2(int) {
    showSideKindView();
}

void ProductIndexViewController::selSortfieldCell(int code) {
    applySortCode(code);
}

void ProductIndexViewController::showSideKindView() {
    if (m_sideKindView)
        m_sideKindView->show();
}

// Hands data over by property name, so the destination class need not be known here. A banner sets
// `banner`, a string sets `keyword`, and another kind of sender sets nothing.
void ProductIndexViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    ViewController *destination = segue->destinationViewController();
    if (!destination)
        return;
    if (auto *handed = qobject_cast<Banner *>(sender.value<QObject *>()))
        // The destination keeps its own copy: the sender may go with the list it came from.
        destination->setProperty("banner",
                                 QVariant::fromValue<QObject *>(Model::copyOf(handed, destination)));
    else if (sender.typeId() == QMetaType::QString)
        destination->setProperty("keyword", sender);
}

// Appearance.

void ProductIndexViewController::viewWillAppear(bool animated) {
    // Calls `ViewController` directly and passes over the classes between, here and in the next
    // two hooks. Work added to those classes' versions will not run for this screen.
    ViewController::viewWillAppear(animated);
    redraw();
}

void ProductIndexViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (auto *window = qobject_cast<Window *>(view()->window()))
        TipsView::showInWindow(window, DefaultsKeys::productTips, QStringLiteral("product_tips.png"));
    addPullControlsOnce();
    // The button lives on the window, not in this view, so `viewWillDisappear` has to take it off
    // or it would stay over the next screen.
    putScrollBtnOnWindow();
}

void ProductIndexViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    takeScrollBtnOffWindow();
    // A screen opened from here, or the one under it, comes up with its bar.
    if (ishidden())
        m_slide->putBack();
}

// The navigation bar while scrolling (browse mode only).

void ProductIndexViewController::scrollViewDidScroll() {
    CatalogueGridViewController::scrollViewDidScroll();
    if (banner())
        return;
    const qreal y = cv()->contentOffset().y();
    // While the scroll button reports that it is not in its stopped state, the movement counts as
    // dragging again, and the slide gets true as its last argument.
    if (scrollBtn() && !scrollBtn()->isStopDragging())
        m_isStopDragging = false;
    m_slide->scrolled(y, cv()->contentSize().height(), cv()->isDragging(), !m_isStopDragging);
}

void ProductIndexViewController::scrollViewWillBeginDragging() {
    m_isStopDragging = false;
}

void ProductIndexViewController::scrollViewDidEndDragging(bool) {
    m_slide->endDragging();
    // Scrolling that goes on after the finger lifts now reaches the slide with false as its last
    // argument, until a new drag or the scroll button clears the flag.
    m_isStopDragging = true;
}

void ProductIndexViewController::scrollViewDidEndDecelerating() {
    m_slide->endDecelerating(cv()->contentOffset().y());
}
