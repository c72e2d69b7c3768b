#include "store/MyShareViewController.h"

#include <QPushButton>

#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "platform/Observe.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "store/MyShareHeadView.h"
#include "store/MyShareViewModel.h"
#include "store/NoShareRecordCell.h"
#include "store/ShareCell.h"
#include "store/ShareListRequest.h"
#include "widgets/HUD.h"

MyShareViewController::MyShareViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("分享记录"));
    setHidesBottomBarWhenPushed(true);
}

MyShareViewModel *MyShareViewController::model() const {
    return qobject_cast<MyShareViewModel *>(viewModel());
}

void MyShareViewController::createViewModel() {
    setViewModel(SceneModel::create<MyShareViewModel>(this));
}

void MyShareViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_tableView = SceneTableView::fillView(this);
    m_tableView->registerCell(QStringLiteral("ShareCell"), [] { return new ShareCell; });
    m_tableView->registerCell(QStringLiteral("NoShareRecordCell"),
                              [] { return NoShareRecordCell::instanceNoShareRecordCell(); });

    m_myShareHeadView = MyShareHeadView::instanceMyShareHeadView();
    m_tableView->setTableHeaderView(m_myShareHeadView);

    MyShareViewModel *vm = model();
    connect(vm, &MyShareViewModel::shareArrayChanged, this, [this](ShareArray *page) {
        if (!page)
            return;
        m_tableInit = true;
        QVariantList items;
        for (Share *share : page->data())
            items << QVariant::fromValue(
                static_cast<QObject *>(Model::initModelFromDictionary<Share>(share->toJson(), this)));
        // The total first, so the end state follows this reply.
        m_tableView->setTotal(page->total().toInt());
        m_tableView->successWithNewArray(items);
        m_tableView->reloadData();
        HUD::finished1();
    });
    connect(vm->shareListResponse(), &Response::successChanged, this, [this](bool success) {
        if (success)
            return;
        // The page goes back to the last one that arrived, without asking again.
        m_restoringPage = true;
        m_tableView->pageFailed();
        m_restoringPage = false;
    });
    observe(m_myShareHeadView, &MyShareHeadView::selectKeyChanged, this, [this](const QString &key) {
        model()->shareListRequest()->setShareto(key.isEmpty() ? QString() : key);
        m_tableView->setPage(1);
    });
    observe(m_tableView, &SceneTableView::pageChanged, this, [this](int page) {
        if (!m_restoringPage)
            model()->loadPage(page);
    });
    m_tableView->setPageSize(model()->shareListRequest()->pagesize().toInt());

    HUD::wait1In(view());
}

void MyShareViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!m_isFirst)
        return;
    m_tableView->addHeader();
    m_tableView->addFooter();
    m_isFirst = false;
}

void MyShareViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0)
        m_tableView->setPage(1);
    else if (state == 1)
        m_tableView->setPage(m_tableView->page() + 1);
}

void MyShareViewController::btnClick() {
    if (TabBarController *tabs = tabBarController())
        tabs->setSelectedIndex(1);
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

int MyShareViewController::numberOfRows(TableView *, int) {
    const int n = int(m_tableView->dataArray().size());
    return n == 0 && m_tableInit ? 1 : n;
}

TableCell *MyShareViewController::cellForRow(TableView *table, const IndexPath &indexPath) {
    const QVariantList items = m_tableView->dataArray();
    if (items.isEmpty()) {
        auto *empty =
            static_cast<NoShareRecordCell *>(table->dequeueReusableCell(QStringLiteral("NoShareRecordCell")));
        empty->btn->disconnect(this);
        connect(empty->btn, &QPushButton::clicked, this, &MyShareViewController::btnClick);
        return empty;
    }
    auto *cell = static_cast<ShareCell *>(table->dequeueReusableCell(QStringLiteral("ShareCell")));
    cell->reload(qobject_cast<Share *>(items.value(indexPath.row).value<QObject *>()));
    return cell;
}

qreal MyShareViewController::heightForRow(TableView *, const IndexPath &) {
    return m_tableView->dataArray().isEmpty() ? NoShareRecordCell::kHeight : ShareCell::kHeight;
}

void MyShareViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, true);
}
