/*
 * Shows the announcements in a table that grows page by page. The page binding decides which page
 * is wanted and asks the view model for it; the list that comes back runs showPage(), which copies
 * the notices, offers them to the binding and reloads the table. A change of the response's
 * success ends the refreshing look of both pull controls, whichever way it went. The binding is
 * made and the first page asked for in viewDidLoad(), while the pull controls are attached on the
 * first appearance.
 */
#include "account/NotifyViewController.h"

#include <QVBoxLayout>

#include "account/NotifyCell.h"
#include "account/NotifyList.h"
#include "account/NotifyListViewModel.h"
#include "account/NotifyRequest.h"
#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

NotifyListViewModel *NotifyViewController::notifyViewModel() const {
    return qobject_cast<NotifyListViewModel *>(viewModel());
}

void NotifyViewController::createViewModel() {
    setViewModel(SceneModel::create<NotifyListViewModel>(this));
}

void NotifyViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("系统公告"));
    m_isFirst = true;
    NotifyListViewModel *vm = notifyViewModel();
    // m_header stays null until the first appearance, which is how the function below recognises
    // the request made during loading. The view model counts that call as page 1.
    m_pages = new PageBinding(this);
    // The page asked while the view loads goes without a page number: the server's first page.
    m_pages->setAsk([this, vm](int page) { vm->loadPage(m_header ? QVariant(page) : QVariant()); });
    // The rows are the screen's own copies: those replaced go.
    connect(m_pages, &PageBinding::rowsChanged, this, [](const QVariantList &gone) {
        // Without this, every refresh would keep the replaced copies alive until the screen itself
        // goes.
        for (const QVariant &row : gone)
            delete row.value<QObject *>();
    });

    m_tbv = new TableView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tbv);
    m_tbv->setDataSource(this);
    m_tbv->setDelegate(this);
    m_tbv->registerCell(QStringLiteral("NotifyCell"), [] { return new NotifyCell; });

    observe(vm, &NotifyListViewModel::notifyListChanged, this, [this](NotifyList *list) {
        if (list)
            showPage();
    });
    observe(vm->notifyResponse(), &Response::successChanged, this, [this, vm](bool success) {
        // The binding is told of a failure only when the request itself reports one, so that it
        // stops waiting for that page.
        if (!success && vm->notifyRequest()->failed())
            m_pages->failed(m_pages->waiting());
        if (m_header)
            m_header->endRefreshing();
        if (m_footer)
            m_footer->endRefreshing();
    });
    // The observers above are attached first, so the reply to this first request finds them.
    if (UserInfo::sharedInstance())
        m_pages->reload();
    m_tbv->setSeparatorStyle(TableView::SeparatorStyle::None);

    HUD::wait1In(view());
}

void NotifyViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The screen can appear again, for example on the way back from a notice; the flag keeps a
    // second header and footer from being attached.
    if (!m_isFirst)
        return;
    addHeader();
    addFooter();
    m_isFirst = false;
}

void NotifyViewController::addHeader() {
    auto *header = PullControls::attachHeader(m_tbv, this);
    m_header = header;
    m_refreshView1 = header;
    // The first page comes without the refreshing look.
    PullControls::reportRefreshing(header);
}

void NotifyViewController::addFooter() {
    auto *footer = PullControls::attachFooter(m_tbv, this);
    m_footer = footer;
    m_refreshView2 = footer;
    // The binding must exist by now; viewDidLoad() has made it before the screen appears.
    PullControls::followEnd(footer, m_pages);
}

void NotifyViewController::handlePullLoader(QObject *refreshView, int state) {
    m_refreshState = state;
    BaseViewController::handlePullLoader(refreshView, state);
    // more() asks for the next page and tells whether it did. On false no new request went out, so
    // the footer is ended here instead of waiting for a reply.
    if (state == 0)
        m_pages->reload();
    else if (!m_pages->more() && m_footer)
        m_footer->endRefreshing(); // page 1 is on its way: nothing asked
}

QList<Notify *> NotifyViewController::mArrData() const {
    return m_pages ? m_pages->rowsOf<Notify>() : QList<Notify *>();
}

void NotifyViewController::showPage() {
    // The view model drops its list when the next page arrives, so the rows must be copies that
    // outlive it. The total is text, and toInt() makes 0 of anything that is not a number.
    NotifyListViewModel *vm = notifyViewModel();
    QVariantList page;
    for (const Notify *n : vm->notifyList()->data())
        page << QVariant::fromValue<QObject *>(Model::copyOf(n, this));
    // A later page adds to the list, page 1 replaces it; a page nobody waits for is dropped.
    if (!m_pages->arrived(vm->page(), page, vm->notifyList()->total().toInt())) {
        // The binding did not take these copies, so they are deleted here and the table stays as
        // it was.
        for (const QVariant &row : page)
            delete row.value<QObject *>();
        return;
    }
    m_tbv->reloadData();
    // Page 1 alone decides about the lines: none for an empty list, single lines from one row on.
    // Later pages leave that choice standing.
    if (vm->page() == 1)
        m_tbv->setSeparatorStyle(m_pages->count() == 0 ? TableView::SeparatorStyle::None
                                                       : TableView::SeparatorStyle::SingleLine);
}

int NotifyViewController::numberOfRows(TableView *, int) {
    // The table has no rows until viewDidLoad() has made the binding.
    return m_pages ? m_pages->count() : 0;
}

TableCell *NotifyViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    // The cast relies on viewDidLoad() having registered a NotifyCell under this same identifier.
    auto *cell = static_cast<NotifyCell *>(tableView->dequeueReusableCell(QStringLiteral("NotifyCell")));
    cell->reloadData(m_pages->rowAt<Notify>(indexPath.row));
    return cell;
}

qreal NotifyViewController::heightForRow(TableView *, const IndexPath &) {
    return NotifyCell::kHeight;
}

void NotifyViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, true);
    if (const Notify *notify = m_pages->rowAt<Notify>(indexPath.row))
        showUrl(notify->detailurl(), QStringLiteral("系统公告"));
}
