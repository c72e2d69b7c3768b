/*
 * Connects the paged list to the share records' view model. The base asks for a page through
 * loadPage; a reply comes back as shareArrayChanged and is handed to showPage, a failure to
 * pageFailed. A channel chosen in the header is written to the request before the list starts
 * over. With no records, the three table methods switch together to a single placeholder row.
 */
#include "store/MyShareViewController.h"

#include <QPushButton>

#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "framework/TabRoots.h"
#include "platform/Observe.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "store/MyShareHeadView.h"
#include "store/MyShareViewModel.h"
#include "store/NoShareRecordCell.h"
#include "store/ShareCell.h"
#include "store/ShareListRequest.h"
#include "widgets/HUD.h"

MyShareViewController::MyShareViewController(QObject *parent) : PagedListViewController(parent) {
    setTitle(QStringLiteral("分享记录"));
}

MyShareViewModel *MyShareViewController::model() const {
    return qobject_cast<MyShareViewModel *>(viewModel());
}

void MyShareViewController::createViewModel() {
    setViewModel(SceneModel::create<MyShareViewModel>(this));
}

void MyShareViewController::viewDidLoad() {
    PagedListViewController::viewDidLoad();
    SceneTableView *list = tableView();
    // cellForRow casts its cells by these identifiers without a check, so each name must keep
    // making the type it is cast to.
    list->registerCell(QStringLiteral("ShareCell"), [] { return new ShareCell; });
    list->registerCell(QStringLiteral("NoShareRecordCell"),
                       [] { return NoShareRecordCell::instanceNoShareRecordCell(); });

    m_myShareHeadView = MyShareHeadView::instanceMyShareHeadView();
    list->setTableHeaderView(m_myShareHeadView);

    MyShareViewModel *vm = model();
    connect(vm, &MyShareViewModel::shareArrayChanged, this, [this](ShareArray *page) {
        if (!page)
            return;
        QVariantList items;
        // The list gets copies instead of the page's own objects, since the view model replaces
        // its page with each reply.
        for (Share *share : page->data())
            items << QVariant::fromValue(static_cast<QObject *>(Model::copyOf(share, this)));
        showPage(model()->shareListRequest()->pageindex().toInt(), items, page->total().toInt());
        HUD::finished1();
    });
    // Only failures are handled here; a success arrives through shareArrayChanged.
    connect(vm->shareListResponse(), &Response::successChanged, this, [this](bool success) {
        if (success)
            return;
        pageFailed(model()->shareListRequest()->pageindex().toInt());
    });
    observe(m_myShareHeadView, &MyShareHeadView::selectKeyChanged, this, [this](const QString &key) {
        // The filter is set first, because loadPage sends the request with whatever channel it
        // holds.
        model()->shareListRequest()->setShareto(key.isEmpty() ? QString() : key);
        tableView()->pages()->newQuery();
    });
    // The first function reads the filter, the second puts one back on both the request and the
    // header. showKey does not emit selectKeyChanged, so putting it back starts no further query.
    tableView()->pages()->setQuery([this] { return QVariant(model()->shareListRequest()->shareto()); },
                                   [this](const QVariant &shown) {
                                       const QString key = shown.toString();
                                       model()->shareListRequest()->setShareto(key.isEmpty() ? QString()
                                                                                             : key);
                                       m_myShareHeadView->showKey(key);
                                   });
    bindPage(model()->shareListRequest()->pagesize().toInt());

    // finished1 ends this wait, called by the page handler above or by the view model's failure
    // step.
    HUD::wait1In(view());
}

void MyShareViewController::loadPage(int page) {
    model()->loadPage(page);
}

void MyShareViewController::btnClick() {
    // The tab bar is asked for before the pop, while this screen is still on the navigation stack.
    TabRoots::select(tabBarController(), Tabs::Store);
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

int MyShareViewController::numberOfRows(TableView *, int) {
    const int n = int(tableView()->dataArray().size());
    // An empty list has no row until tableInit() holds, then one for the placeholder; 20 records
    // give 20 rows.
    return n == 0 && tableInit() ? 1 : n;
}

TableCell *MyShareViewController::cellForRow(TableView *table, const IndexPath &indexPath) {
    const QVariantList items = tableView()->dataArray();
    if (items.isEmpty()) {
        auto *empty =
            static_cast<NoShareRecordCell *>(table->dequeueReusableCell(QStringLiteral("NoShareRecordCell")));
        // A reused cell may still be connected from an earlier use; without this, one click would
        // run btnClick several times.
        empty->btn->disconnect(this);
        connect(empty->btn, &QPushButton::clicked, this, &MyShareViewController::btnClick);
        return empty;
    }
    auto *cell = static_cast<ShareCell *>(table->dequeueReusableCell(QStringLiteral("ShareCell")));
    // value() gives an empty variant for a row past the end, so reload then receives null.
    cell->reload(qobject_cast<Share *>(items.value(indexPath.row).value<QObject *>()));
    return cell;
}

qreal MyShareViewController::heightForRow(TableView *, const IndexPath &) {
    return tableView()->dataArray().isEmpty() ? NoShareRecordCell::kHeight : ShareCell::kHeight;
}
