#include "account/NotifyViewController.h"

#include <QVBoxLayout>

#include "account/NotifyCell.h"
#include "account/NotifyList.h"
#include "account/NotifyListViewModel.h"
#include "account/NotifyRequest.h"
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
    qDeleteAll(m_arrData);
    m_arrData.clear();

    m_tbv = new TableView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tbv);
    m_tbv->setDataSource(this);
    m_tbv->setDelegate(this);
    m_tbv->registerCell(QStringLiteral("NotifyCell"), [] { return new NotifyCell; });

    NotifyListViewModel *vm = notifyViewModel();
    observe(vm, &NotifyListViewModel::notifyListChanged, this, [this](NotifyList *list) {
        if (list)
            showPage();
    });
    observe(vm->notifyResponse(), &Response::successChanged, this, [this](bool) {
        if (m_header)
            m_header->endRefreshing();
        if (m_footer)
            m_footer->endRefreshing();
    });
    if (UserInfo::sharedInstance())
        vm->loadPage({});
    m_tbv->setSeparatorStyle(TableView::SeparatorStyle::None);

    HUD::wait1In(view());
}

void NotifyViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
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
}

void NotifyViewController::handlePullLoader(QObject *refreshView, int state) {
    m_refreshState = state;
    BaseViewController::handlePullLoader(refreshView, state);
    notifyViewModel()->handlePull(state);
}

void NotifyViewController::showPage() {
    NotifyListViewModel *vm = notifyViewModel();
    QList<Notify *> page;
    for (const Notify *n : vm->notifyList()->data())
        page << Model::copyOf(n, this);
    // A later page adds to the list; the first page (asked for or not) replaces it.
    if (vm->page() > 1) {
        m_arrData += page;
        m_tbv->reloadData();
        return;
    }
    qDeleteAll(m_arrData);
    m_arrData = page;
    m_tbv->reloadData();
    m_tbv->setSeparatorStyle(m_arrData.isEmpty() ? TableView::SeparatorStyle::None
                                                 : TableView::SeparatorStyle::SingleLine);
}

int NotifyViewController::numberOfRows(TableView *, int) {
    return int(m_arrData.size());
}

TableCell *NotifyViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    auto *cell = static_cast<NotifyCell *>(tableView->dequeueReusableCell(QStringLiteral("NotifyCell")));
    cell->reloadData(m_arrData.value(indexPath.row));
    return cell;
}

qreal NotifyViewController::heightForRow(TableView *, const IndexPath &) {
    return NotifyCell::kHeight;
}

void NotifyViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, true);
    if (const Notify *notify = m_arrData.value(indexPath.row))
        showUrl(notify->detailurl(), QStringLiteral("系统公告"));
}
