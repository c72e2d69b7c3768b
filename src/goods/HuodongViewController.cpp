/*
 * Shows the activity list page by page. m_pages decides which page to ask for, the view model
 * sends the request, and each array that comes back is copied into rows that m_pages accepts or
 * refuses. The collection view then draws its cells straight from those rows. viewDidLoad() has to
 * make m_pages before the pull controls, since attaching the header starts the first load.
 */
#include "goods/HuodongViewController.h"

#include <QVBoxLayout>

#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "goods/HuodongArray.h"
#include "goods/HuodongCell.h"
#include "goods/HuodongRequest.h"
#include "goods/HuodongViewModel.h"
#include "platform/Observe.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"

namespace {
const QString kHuodongCellId = QStringLiteral("HUODONGCELL");
}

HuodongViewModel *HuodongViewController::huodongViewModel() const {
    return qobject_cast<HuodongViewModel *>(viewModel());
}

void HuodongViewController::createViewModel() {
    setViewModel(SceneModel::create<HuodongViewModel>(this));
}

void HuodongViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("活动惠"));
    m_cv = new CollectionView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cv);
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    m_cv->registerCell(kHuodongCellId, [] { return Nib::load<HuodongCell>(QStringLiteral("HuodongCell")); });

    HuodongViewModel *vm = huodongViewModel();
    HuodongRequest *request = vm->huodongRequest();
    m_pages = new PageBinding(this);
    // One request object serves every page, so its page index is set just before sending. The view
    // model reads the same field when the reply comes, to learn which page it holds.
    m_pages->setAsk([vm, request](int page) {
        request->setPageindex(page);
        vm->SEND_NO_CACHE_ACTION(request);
    });
    // The rows are the screen's own copies: those replaced go.
    connect(m_pages, &PageBinding::rowsChanged, this, [](const QVariantList &gone) {
        for (const QVariant &row : gone)
            if (QObject *record = row.value<QObject *>())
                record->deleteLater();
    });

    addHeader();
    addFooter();

    observe(vm, &HuodongViewModel::huodongArrayChanged, this, [this, vm](HuodongArray *array) {
        if (!array)
            return;
        QVariantList page;
        // Copies are taken because the view model's array is replaced when the next page arrives,
        // while the rows of earlier pages must stay on screen.
        for (const Huodong *h : array->data())
            page << QVariant::fromValue<QObject *>(Model::copyOf(h, this));
        // The last visit's copy shows until a page arrives; a page nobody waits for is dropped.
        const bool shown = vm->replyApplied() ? m_pages->arrived(vm->loadedPage(), page, array->total())
                                              : m_pages->showStored(page, array->total());
        if (!shown) {
            // The copies were made before m_pages had its say, so those of a refused page must be
            // freed here or they would pile up until the screen goes.
            for (const QVariant &row : page)
                delete row.value<QObject *>();
            return;
        }
        m_cv->reloadData();
    });
    observe(vm->huodongResponse(), &Response::successChanged, this, [this, request](bool success) {
        // Only a request that really failed is reported to m_pages, with the page it was for. The
        // header and footer stop in either case, so neither keeps spinning.
        if (!success && request->failed())
            m_pages->failed(request->pageindex().toInt());
        if (m_header)
            m_header->endRefreshing();
        if (m_footer)
            m_footer->endRefreshing();
    });
}

QList<Huodong *> HuodongViewController::activities() const {
    return m_pages ? m_pages->rowsOf<Huodong>() : QList<Huodong *>();
}

void HuodongViewController::addHeader() {
    auto *header = PullControls::attachHeader(m_cv, this);
    m_header = header;
    // The first load, without the refreshing look.
    PullControls::reportRefreshing(header);
}

void HuodongViewController::addFooter() {
    auto *footer = PullControls::attachFooter(m_cv, this);
    m_footer = footer;
    PullControls::followEnd(footer, m_pages);
}

// State 0 is a pull on the header and starts again from the first page; any other state asks for
// the next one.
void HuodongViewController::handlePullLoader(QObject *refreshView, int state) {
    m_lastPull = state;
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0)
        m_pages->reload();
    else
        m_pages->more();
}

void HuodongViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    QObject *destination = segue->destinationViewController();
    if (!destination)
        return;
    // A banner is copied with the destination as owner, so it lives as long as the screen that
    // shows it. A plain string is handed over as the keyword.
    if (auto *banner = qobject_cast<Banner *>(sender.value<QObject *>()))
        destination->setProperty("banner",
                                 QVariant::fromValue<QObject *>(Model::copyOf(banner, destination)));
    else if (sender.typeId() == QMetaType::QString)
        destination->setProperty("keyword", sender);
}

int HuodongViewController::numberOfItems(CollectionView *, int) {
    // The list gets its data source before m_pages is made in viewDidLoad(), so a count asked in
    // between must be 0.
    return m_pages ? m_pages->count() : 0;
}

CollectionCell *HuodongViewController::cellForItem(CollectionView *collectionView,
                                                   const IndexPath &indexPath) {
    auto *cell = static_cast<HuodongCell *>(collectionView->dequeueReusableCell(kHuodongCellId));
    cell->reload(m_pages->rowAt<Huodong>(indexPath.row));
    return cell;
}

QSizeF HuodongViewController::sizeForItem(CollectionView *, const IndexPath &) {
    const qreal w = Screen::width();
    // Keeps the picture's 320 to 158 shape at any width: a screen 375 wide gives tiles about 185
    // high.
    return {w, w / 320.0 * 158.0};
}

QMarginsF HuodongViewController::insetForSection(CollectionView *, int) {
    return {0, 5, 0, 5};
}

void HuodongViewController::didSelectItem(CollectionView *, const IndexPath &indexPath) {
    const Huodong *h = m_pages->rowAt<Huodong>(indexPath.row);
    if (!h)
        return;
    // The page keeps its own copy: a reload of the list never takes the shared activity away.
    if (m_opened)
        m_opened->deleteLater();
    // m_opened holds just the activity opened last, the one handed to showUrl(); the one before it
    // is released first.
    m_opened = Model::copyOf(h, this);
    showUrl(h->linkurl(), QStringLiteral("活动惠详情"), 1, m_opened);
}
