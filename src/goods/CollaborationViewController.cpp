/*
 * Lists the partner merchants and opens the terms of the one tapped. The view model's request is
 * sent on loading and on a pull; its reply arrives through an observer, which copies the records,
 * hands them to the table and deletes the former rows' records. The table's data array is the one
 * source for row count, cells and taps. A tap performs a segue, and prepareForSegue() passes the
 * merchant to the detail screen.
 */
#include "goods/CollaborationViewController.h"

#include "framework/Response.h"
#include "goods/Collaboration.h"
#include "goods/CollaborationArray.h"
#include "goods/CollaborationCell.h"
#include "goods/CollaborationDetailViewController.h"
#include "goods/CollaborationHead.h"
#include "goods/CollaborationListRequest.h"
#include "goods/CollaborationViewModel.h"
#include "platform/Observe.h"
#include "platform/ui/Nib.h"
#include "platform/ui/StoryboardSegue.h"
#include "widgets/NoDataCell.h"

namespace {
const QString kCollaborationCellId = QStringLiteral("CollaborationCell");
const QString kEmptyCellId = QStringLiteral("NoDataCell");

// Rows travel as QObject pointers inside variants; an empty variant or another type gives null,
// which the callers have to expect.
Collaboration *collaborationOf(const QVariant &item) {
    return qobject_cast<Collaboration *>(item.value<QObject *>());
}
} // namespace

CollaborationViewModel *CollaborationViewController::collaborationViewModel() const {
    return qobject_cast<CollaborationViewModel *>(viewModel());
}

void CollaborationViewController::createViewModel() {
    setViewModel(SceneModel::create<CollaborationViewModel>(this));
}

QList<Collaboration *> CollaborationViewController::collaborations() const {
    return m_tableView ? m_tableView->itemsOf<Collaboration>() : QList<Collaboration *>();
}

void CollaborationViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("合作商家"));
    m_firstAppearance = true;
    CollaborationViewModel *vm = collaborationViewModel();

    m_tableView = SceneTableView::fillView(this);
    m_tableView->registerCell(kCollaborationCellId,
                              [] { return Nib::load<CollaborationCell>(kCollaborationCellId); });
    m_tableView->registerCell(kEmptyCellId, [] { return NoDataCell::instanceNoDataCell(); });
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);

    observe(vm, &CollaborationViewModel::collaborationArrayChanged, this, [this](CollaborationArray *list) {
        if (!list)
            return;
        // From here on an empty list means that there are no merchants, not that the reply is
        // still awaited; numberOfRows() relies on this.
        m_tableInit = true;
        // Noted before showAll() replaces the array, as the old records could not be found for
        // deletion afterwards.
        const QList<Collaboration *> before = m_tableView->itemsOf<Collaboration>();
        QVariantList items;
        // The rows get copies owned by this controller, so they do not depend on how long the
        // reply's own records live.
        for (const Collaboration *c : list->advArray())
            items << QVariant::fromValue<QObject *>(Model::copyOf(c, this));
        // The whole list each time: the new list replaces the rows.
        m_tableView->showAll(items);
        // Freed only after the table has its new items, and deferred so that code still running
        // with an old record can finish.
        for (Collaboration *old : before)
            old->deleteLater();
        m_tableView->reloadData();
    });
    // A failed call brings no new list to the observer above, so the refresh indicator is ended
    // here.
    observe(vm->collaborationListResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            m_tableView->endAllRefreshing();
    });
    // Both observers are connected first, so that no answer can be missed.
    vm->SEND_NO_CACHE_ACTION(vm->collaborationListRequest());
}

void CollaborationViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The headers are added on the first appearance only; coming back from the detail screen just
    // reloads the rows.
    if (m_firstAppearance) {
        m_tableView->addHeader();
        auto *head = CollaborationHead::instanceCollaborationHead();
        head->resize(m_tableView->width() > 0 ? m_tableView->width() : head->width(),
                     CollaborationHead::kHeight);
        m_tableView->setTableHeaderView(head);
        m_firstAppearance = false;
    }
    m_tableView->reloadData();
}

void CollaborationViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0) {
        CollaborationViewModel *vm = collaborationViewModel();
        vm->SEND_NO_CACHE_ACTION(vm->collaborationListRequest());
    }
}

void CollaborationViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    auto *collaboration = collaborationOf(sender);
    auto *detail = qobject_cast<CollaborationDetailViewController *>(segue->destinationViewController());
    if (!collaboration || !detail)
        return;
    // The detail request is keyed by advuid, so the list record's id is put there. It must happen
    // before setCollaboration(), which takes a copy.
    collaboration->setAdvuid(collaboration->id());
    detail->setCollaboration(collaboration);
}

int CollaborationViewController::numberOfRows(TableView *, int) {
    const int count = int(m_tableView->dataArray().size());
    // An empty table has no rows before the first list arrives and one afterwards, for the no-data
    // cell.
    if (count == 0)
        return m_tableInit ? 1 : 0;
    return count;
}

TableCell *CollaborationViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    const QVariantList items = m_tableView->dataArray();
    if (items.isEmpty())
        return tableView->dequeueReusableCell(kEmptyCellId);
    // The cast is unchecked and relies on viewDidLoad() registering this identifier with a
    // CollaborationCell factory.
    auto *cell = static_cast<CollaborationCell *>(tableView->dequeueReusableCell(kCollaborationCellId));
    // A row past the end yields an empty variant, hence a null merchant and a blank name.
    cell->reload(collaborationOf(items.value(indexPath.row)));
    return cell;
}

qreal CollaborationViewController::heightForRow(TableView *, const IndexPath &) {
    return CollaborationCell::kHeight;
}

bool CollaborationViewController::shouldHighlightRow(TableView *, const IndexPath &) {
    return true;
}

void CollaborationViewController::didSelectRow(TableView *, const IndexPath &indexPath) {
    const QVariantList items = m_tableView->dataArray();
    // This also catches a tap on the no-data row, where row 0 meets an array of size 0.
    if (indexPath.row < 0 || indexPath.row >= items.size())
        return;
    if (Collaboration *c = collaborationOf(items.at(indexPath.row)))
        performSegueWithIdentifier(QStringLiteral("CollaborationDetailViewController"), c);
}
