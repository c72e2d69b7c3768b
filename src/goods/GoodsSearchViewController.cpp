/*
 * Runs a search screen that swaps two views over one area: a table of past terms and a grid with a
 * sort bar, the goods and a no-result cell. A search, sort or filter writes its value through
 * m_call and has m_pages ask for page 1; pulls ask for a reload or the next page. Replies enter at
 * goodsArrived(), and tableReload() copies the goods and offers them to m_pages, which holds the
 * grid's rows. displayHistory, the keyword (null for no search), m_isFrist and m_isResult decide
 * what each view then shows.
 */
#include "goods/GoodsSearchViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/FeatureContract.h"
#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "framework/SessionChanges.h"
#include "goods/AdvarrayArray.h"
#include "goods/CategoryArray.h"
#include "goods/ProductArray.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/SearchHistory.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SearchTableViewCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SideKindView.h"
#include "goods/SortCodes.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/HUD.h"
#include "widgets/Pickfold.h"
#include "widgets/RLoginButton.h"

namespace {
const QString kSearchSortBarCell = QStringLiteral("SEARCHCELL1");
const QString kSearchNoResultCell = QStringLiteral("SEARCHCELL3");
const QString kHistoryCell = QStringLiteral("searchCell");
// The grid's order from top to bottom. The last section exists only once m_isFrist is false, so it
// has to keep the highest number.
constexpr int kSortSection = 0;
constexpr int kGoodsSection = 1;
constexpr int kNoResultSection = 2;
} // namespace

GoodsSearchViewController::GoodsSearchViewController(QObject *parent) : BaseViewController(parent) {
    // The page fills the window: no navigation bar, no tab bar.
    setHidesBottomBarWhenPushed(true);
}

GoodsSearchViewController::~GoodsSearchViewController() {
    // Both may lie outside the screen's view: the button on the window, the clear button nowhere.
    delete m_scrollBtn.data();
    // A button that sits in a history row has a parent, and Qt deletes it with that row's view; a
    // detached one has no other owner.
    if (m_button && !m_button->parent())
        delete m_button.data();
}

QStringList GoodsSearchViewController::history() const {
    return m_history ? m_history->entries() : QStringList();
}

// Set-up.

void GoodsSearchViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_isFirst = true;
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    m_isFrist = true;
    m_pages = new PageBinding(this);
    // When askForPage() reports that nothing was sent, no reply will end the wait, so the page is
    // dropped and the pull controls are stopped here.
    m_pages->setAsk([this](int page) {
        if (!askForPage(page)) {
            m_pages->drop();
            endRefreshing();
        }
    });
    m_pages->setQuery([this] { return query(); }, [this](const QVariant &shown) { putQueryBack(shown); });
    // The rows are the screen's own copies from tableReload(), so the ones that leave m_pages are
    // deleted here. Nothing may hold on to a Product of the grid across a change of rows.
    connect(m_pages, &PageBinding::rowsChanged, this, [](const QVariantList &gone) {
        for (const QVariant &row : gone)
            delete row.value<QObject *>();
    });
    // A goods added to or removed from the store (the catalogue's search), collected or
    // un-collected (the Taobao search) anywhere, also after its page was asked, shows so here.
    m_pages->readChanges([added = SessionChanges::marks(SessionChanges::StoreGoods, "itemid", "added"),
                          collected = SessionChanges::marks(SessionChanges::CollectedGoods, "openiid",
                                                            "collected")](const QVariant &row, qint64 since) {
        // Both readings are taken for each row: added goes into a variable first and collected
        // stands left of the "or", so neither is skipped. One mark is enough to report the row as
        // marked.
        const bool marked = added(row, since) == SessionChanges::Reading::Marked;
        return collected(row, since) == SessionChanges::Reading::Marked || marked
                   ? SessionChanges::Reading::Marked
                   : SessionChanges::Reading::Same;
    });
    connect(m_pages, &PageBinding::rowsMarked, this, [this] {
        if (m_cv)
            m_cv->reloadData();
    });
    QWidget *root = view();

    m_sceneView = new QWidget(root);
    m_sceneView->setObjectName("sceneView");
    m_sceneView->setGeometry(0, ProductSearchHeadView::kHeight, m_mainBounds.width(),
                             m_mainBounds.height() - ProductSearchHeadView::kHeight);

    // The grid.
    m_cv = new CollectionView(m_sceneView);
    m_cv->setAlwaysBounceVertical(true);
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    m_cv->registerCell(kSearchSortBarCell, [] { return new SelSortfieldCell; });
    registerGoodsCell(m_cv);
    m_cv->registerCell(kSearchNoResultCell, [] { return SearchNoResultCell::instanceSearchNoResultCell(); });
    connect(m_cv, &ScrollView::didScroll, this, &GoodsSearchViewController::scrollViewDidScroll);

    // The history list over the same area.
    m_tableView = new SceneTableView(m_sceneView);
    m_tableView->setGeometry(m_sceneView->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSceneDelegate(this);
    m_tableView->initPage();
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerCell(kHistoryCell, [] { return new SearchTableViewCell(kHistoryCell); });

    // The header.
    m_productSearchHeadView = ProductSearchHeadView::instanceProductSearchHeadView(root);
    m_productSearchHeadView->setGeometry(m_productSearchHeadView->x(), m_productSearchHeadView->y(),
                                         m_mainBounds.width(), m_productSearchHeadView->height());
    connect(m_productSearchHeadView->cancel(), &QPushButton::clicked, this,
            &GoodsSearchViewController::cancelToResult);
    connect(m_productSearchHeadView->cancel2(), &QPushButton::clicked, this,
            &GoodsSearchViewController::cancel);
    m_productSearchHeadView->setTitle();

    // The side category list, over everything.
    m_skvSel = SideKindView::initWithXib(root);

    // These observations come after the grid, table, header and side list are built, since one
    // reports its starting value as it begins and the handlers work on those views.
    observeViewModel();
    observe(m_productSearchHeadView, &ProductSearchHeadView::selectKeyChanged, this,
            [this](const QString &key) { merchantChosen(key); });
    observe(m_skvSel.data(), &SideKindView::selectKeyChanged, this,
            [this](const QString &key) { categoryChosen(key); });
    observe(this, &GoodsSearchViewController::displayHistoryChanged, this,
            [this](bool shown) { m_tableView->setBounces(!shown); });

    setDisplayHistory(true);
    showHistoryList(false);

    m_history = new SearchHistory(this);
    // Connected before load(), so an answer given at once is not missed. Until it comes the grid
    // is in view; then tableReload() brings up the history list.
    connect(m_history, &SearchHistory::loaded, this, [this](const QStringList &entries) {
        tableReload(true, int(entries.size()), QVariant(entries).toList());
    });
    m_history->load();

    m_productSearchHeadView->sb()->setDelegate(this);
    m_cv->setGeometry(m_cv->x(), m_cv->y(), m_mainBounds.width(),
                      m_mainBounds.height() - ProductSearchHeadView::kHeight);

    m_scrollBtn = ScrollBtn::initWithXib();
    m_scrollBtn->setScrollBtn(m_cv, QPointF(m_mainBounds.width() - 30, m_mainBounds.height() - 30));
    viewLoaded();
}

// Appearance.

void GoodsSearchViewController::viewWillAppear(bool animated) {
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    BaseViewController::viewWillAppear(animated);
}

void GoodsSearchViewController::viewDidAppear(bool animated) {
    const int top = m_productSearchHeadView->y() + m_productSearchHeadView->height();
    // Laid out again from the view's real size, which may differ from the screen size used at
    // load. With a header ending at 64 and a view 600 high the area gets 536; qMax keeps it at 0
    // when the view is shorter than the header.
    m_sceneView->setGeometry(0, top, view()->width(), qMax(0, view()->height() - top));
    m_tableView->setGeometry(m_sceneView->rect());
    BaseViewController::viewDidAppear(animated);
    if (m_isFirst) {
        m_isFirst = false;
        firstAppearance();
    }
    // The button hangs on the window, not in this view, so it must be put up at each appearance;
    // without takeOffWindow() on leaving it would stay over the next screen.
    if (m_scrollBtn)
        m_scrollBtn->putOnWindow(qobject_cast<Window *>(view()->window()));
}

void GoodsSearchViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    UserDefaults::standardUserDefaults()->setObject(QString(""), Pickfold::kSelKey);
    m_history->save();
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
    if (m_scrollBtn)
        m_scrollBtn->takeOffWindow();
}

// Showing content.

void GoodsSearchViewController::makeButtonOnce() {
    if (!m_button) {
        auto *button = new RLoginButton(QRect(90, 10, 140, 25));
        QFont font = button->font();
        font.setPixelSize(13);
        button->setFont(font);
        button->setText(QStringLiteral("清空搜索历史"));
        button->setTitleColor(QColor(130, 130, 130), StyledButton::Normal);
        button->setBackgroundColor(QColor());
        button->look().cornerRadius = 3;
        button->look().borderWidth = 0.1;
        button->look().borderColor = QColor(200, 200, 200);
        button->look().masksToBounds = false;
        connect(button, &QPushButton::clicked, this, &GoodsSearchViewController::clearHistory);
        m_button = button;
    }
    // Each tableReload() comes through here: the button is built once but taken out of its row
    // every time, so a row that is reused or deleted does not keep it. cellForRow() puts it into
    // the last row again.
    m_button->hide();
    m_button->setParent(nullptr);
}

void GoodsSearchViewController::showHistoryList(bool show) {
    // Switches the view only. displayHistory says what the table holds, and the two can differ:
    // cancelToResult() shows the grid again and can leave displayHistory true.
    m_cv->setHidden(show);
    m_tableView->setHidden(!show);
}

void GoodsSearchViewController::endRefreshing() {
    if (m_refreshView1)
        m_refreshView1->endRefreshing();
    if (m_refreshView2)
        m_refreshView2->endRefreshing();
}

QList<Product *> GoodsSearchViewController::mArrData() const {
    return m_pages ? m_pages->rowsOf<Product>() : QList<Product *>();
}

void GoodsSearchViewController::tableReload(bool showHistory, int total, const QVariantList &array) {
    // With showHistory the array holds search terms and total is their number; otherwise it holds
    // Product objects and total is the count the reply gives for the whole search.
    makeButtonOnce();
    // Null is tested, not empty: an empty keyword is a search for everything, and its goods go on
    // to the grid.
    if (!showHistory && m_call.keyword().isNull()) {
        // Goods that arrive while no keyword is set are not shown: the history is refilled and
        // stays as it shows (hidden while the old results are in view).
        setDisplayHistory(true);
        m_call.setPageindex(1);
        m_pages->drop();
        m_tableInit = false;
        const QStringList entries = history();
        m_tableView->showAll(QVariant(entries).toList(), int(entries.size()));
        m_tableView->reloadData();
        endRefreshing();
        return;
    }
    setDisplayHistory(showHistory);
    if (showHistory) {
        m_tableInit = false;
        showHistoryList(true);
        m_tableView->showAll(array, total);
        m_tableView->reloadData();
        return;
    }
    const int number = m_call.pageindex().toInt();
    QVariantList page;
    for (const QVariant &v : array)
        if (const auto *p = qobject_cast<const Product *>(v.value<QObject *>())) {
            // The screen's own copies: the next reply replaces the view model's.
            Product *copy = Model::copyOf(p, this);
            copy->setIsLock(isBusy(copy));
            page << QVariant::fromValue<QObject *>(copy);
        }
    // A page nobody waits for any more (a new search, sort or filter asked page 1) is dropped.
    // The results end once they hold the reply's total, or with a page without goods.
    if (!m_pages->arrived(number, page, total)) {
        // m_pages did not take these copies, so rowsChanged will not report them and nothing else
        // deletes them before the screen goes.
        for (const QVariant &v : page)
            delete v.value<QObject *>();
        return;
    }
    m_tableInit = true;
    showHistoryList(false);
    // A later page only adds rows, so the grid is not scrolled. Page 1 goes on below: it settles
    // whether there is a result at all and scrolls back to the sort bar.
    if (number > 1) {
        endRefreshing();
        m_cv->reloadData();
        return;
    }
    m_isResult = m_pages->count() > 0;
    m_productSearchHeadView->changeBtnHide(true);
    endRefreshing();
    m_cv->reloadData();
    m_cv->scrollToItem({kSortSection, 0}, true);
}

void GoodsSearchViewController::goodsArrived(ProductArray *page) {
    if (!page)
        return;
    QVariantList items;
    for (Product *p : page->data())
        items << QVariant::fromValue<QObject *>(p);
    tableReload(false, int(integerValue(page->total())), items);
}

void GoodsSearchViewController::categoriesArrived(CategoryArray *categories, bool asks) {
    if (!categories || !m_skvSel)
        return;
    const QList<CategoryEntry *> list = categories->category();
    // Without a keyword no goods would show (the opening, say): the next search takes the
    // list's first category. Nor is a category the call has already asked asked again.
    const auto *first = list.isEmpty() ? nullptr : qobject_cast<const category *>(list.first());
    // reloadData() can choose a category and so call categoryChosen() before it returns; the flag
    // makes that call store the key without asking. If the call was sent with category 5 and the
    // list starts with 5, it stays quiet; if the list starts with 8, asks is true and a keyword is
    // set, page 1 is asked anew.
    m_quietCategory = !asks || m_call.keyword().isNull() || (first && first->id() == m_call.categoryid());
    m_skvSel->reloadData(QList<QObject *>(list.cbegin(), list.cend()));
    m_quietCategory = false;
}

void GoodsSearchViewController::merchantsArrived(AdvarrayArray *merchants) {
    if (merchants)
        m_productSearchHeadView->setAdvarrayArray(merchants);
}

void GoodsSearchViewController::listFailed(Response *response) {
    // Paging moves on only with a page that arrived; the goods stay. (The call's page may have
    // been put back already: the failure is the page on its way.)
    m_pages->failed(m_pages->waiting());
    // If pages 1 and 2 are shown and page 3 fails, the call goes back to 2, so the next pull asks
    // for 3 again. At 0 no page has arrived and there is nothing to go back to.
    if (m_pages->page() > 0)
        putPageBack(m_pages->page());
    endRefreshing();
    HUD::error(response);
}

QVariant GoodsSearchViewController::query() const {
    if (!m_call.keyword)
        return {};
    const QString keyword = m_call.keyword();
    // The null flag travels beside the keyword because QString() and an empty text compare equal,
    // while here one means no search and the other a search for everything. putQueryBack() reads
    // these five by position, so both must change together.
    return QVariantList{keyword, keyword.isNull(), m_call.categoryid(), m_call.sortfield(), m_call.advuid()};
}

void GoodsSearchViewController::putQueryBack(const QVariant &query) {
    const QVariantList parts = query.toList();
    // query() gives an invalid variant while m_call has no functions; that becomes an empty list
    // here and changes nothing.
    if (parts.size() != 5 || !m_call.setKeyword)
        return;
    const QString keyword = parts.at(1).toBool() ? QString() : parts.at(0).toString();
    const QString sortfield = parts.at(3).toString();
    m_call.setKeyword(keyword);
    m_call.setCategoryid(parts.at(2).toString());
    m_call.setSortfield(sortfield.isEmpty() ? QString() : sortfield);
    m_call.setAdvuid(parts.at(4).toString());
    m_productSearchHeadView->sb()->tf()->setText(keyword);
    m_productSearchHeadView->showMerchant(parts.at(4).toString());
    // No category asked is the list's first entry, as the list shows it when it arrives.
    if (m_skvSel) {
        const QString categoryid = parts.at(2).toString();
        const QObject *first = m_skvSel->mArrData.value(0);
        m_skvSel->showChosen(categoryid.isEmpty() && first ? first->property("id").toString() : categoryid);
    }
    SelSortfieldCell::showSortIn(view(), sortfield);
}

void GoodsSearchViewController::redraw() {
    if (m_cv)
        m_cv->reloadData();
}

// The search field.

void GoodsSearchViewController::startEditSearch() {
    // The keyword is kept, so goods that arrive during the edit still take the place of the
    // history. didChange() and clean() set it to null, after which tableReload() keeps the
    // history.
    tableReload(true, int(history().size()), QVariant(history()).toList());
    m_productSearchHeadView->changeBtnHide(false);
}

void GoodsSearchViewController::didChange(const QString &inserted) {
    // A deletion inserts nothing: the keyword goes, even with text left in the field.
    if (!isBlankString(inserted))
        return;
    m_call.setKeyword(QString());
    tableReload(true, int(history().size()), QVariant(history()).toList());
}

void GoodsSearchViewController::clean() {
    m_call.setKeyword(QString());
    tableReload(true, int(history().size()), QVariant(history()).toList());
}

void GoodsSearchViewController::ClickSearch() {
    QLineEdit *field = m_productSearchHeadView->sb()->tf();
    field->clearFocus();
    // The text as typed; an empty field searches everything.
    const QString text = field->text().isNull() ? QString("") : field->text();
    m_call.setKeyword(text);
    showHistoryList(false);
    m_history->add(text);
    // A result is assumed until page 1 says otherwise, which keeps the no-result cell away while
    // the call runs. With m_isFrist false the third section exists and a later category choice
    // asks for goods.
    m_isResult = true;
    m_isFrist = false;
    m_refreshState = 0;
    m_cv->reloadData();
    willSearch(text);
    m_pages->newQuery();
    // The header's report finds page 1 on its way and asks nothing more.
    if (m_refreshView1)
        m_refreshView1->beginRefreshing();
}

void GoodsSearchViewController::cancelToResult() {
    // Back to the results, under their own search: the field shows the term they answer.
    m_pages->putControlsBack();
    showHistoryList(false);
}

void GoodsSearchViewController::cancel() {
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void GoodsSearchViewController::clearHistory() {
    m_history->clear();
    tableReload(true, 0, {});
}

// Filters, sorting and paging.

void GoodsSearchViewController::askForFirstPage() {
    m_refreshState = 0;
    m_isResult = true;
    // Redrawn before the page is asked, so the sort bar shows the new sort at once and a no-result
    // cell from the last search goes.
    m_cv->reloadData();
    m_pages->newQuery();
}

void GoodsSearchViewController::merchantChosen(const QString &key) {
    m_call.setAdvuid(key);
    // Without a keyword the next search takes the merchant.
    if (m_call.keyword().isNull())
        return;
    askForFirstPage();
}

void GoodsSearchViewController::categoryChosen(const QString &key) {
    m_refreshState = 0;
    // Stored in each case, also when the returns below stop it from asking: the next search then
    // goes out with this category.
    m_call.setCategoryid(key);
    if (m_isFrist) {
        // The list's starting value, reported when the observation starts.
        m_isFrist = false;
        return;
    }
    if (m_quietCategory)
        return;
    m_pages->newQuery();
}

void GoodsSearchViewController::selSortfieldCell(int code) {
    // Code 10 is no sort order: it opens the side category list and leaves the call as it is.
    if (code == 10) {
        if (m_skvSel)
            m_skvSel->show();
        return;
    }
    m_call.setSortfield(SortCodes::sortfieldForCode(code));
    // Asked before beginRefreshing(), whose report then finds page 1 on its way in
    // handlePullLoader() and asks for nothing more.
    askForFirstPage();
    if (m_refreshView1)
        m_refreshView1->beginRefreshing();
}

void GoodsSearchViewController::attachRefreshers() {
    m_attaching = true;
    addHeader();
    addFooter();
    m_attaching = false;
}

void GoodsSearchViewController::addHeader() {
    auto *header = PullControls::attachHeader(m_cv, this);
    m_refreshView1 = header;
    PullControls::reportRefreshing(header);
}

void GoodsSearchViewController::addFooter() {
    auto *footer = PullControls::attachFooter(m_cv, this);
    m_refreshView2 = footer;
    PullControls::followEnd(footer, m_pages);
}

void GoodsSearchViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    // The report made while the controls are attached asks for nothing itself.
    if (m_attaching)
        return;
    if (m_pages->waiting() == 1) {
        // Page 1 of a new search, sort or filter is on its way: a next page of the old list
        // would land in the new one, another page 1 would be the same.
        if (state != 0 && m_refreshView2)
            m_refreshView2->endRefreshing();
        return;
    }
    m_refreshState = state;
    // State 0 is the header's pull and reloads; another state is the footer's. When more() asks
    // for nothing no reply will come to stop the footer, so it is stopped here.
    if (state == 0)
        m_pages->reload();
    else if (!m_pages->more() && m_refreshView2)
        m_refreshView2->endRefreshing();
}

void GoodsSearchViewController::scrollViewDidScroll() {
    if (m_scrollBtn)
        m_scrollBtn->setOffSetY(m_cv->contentOffset().y());
}

// The result grid.

int GoodsSearchViewController::numberOfSections(CollectionView *) {
    return m_isFrist ? 2 : 3;
}

int GoodsSearchViewController::numberOfItems(CollectionView *, int section) {
    // If page 1 brings 20 goods the sections hold 1, 20 and 0 items; if it brings none they hold
    // 1, 0 and 1, the last being the no-result cell.
    if (section == kSortSection)
        return 1;
    if (section == kGoodsSection)
        return m_pages->count();
    return m_isResult ? 0 : 1;
}

CollectionCell *GoodsSearchViewController::cellForItem(CollectionView *collectionView,
                                                       const IndexPath &indexPath) {
    if (indexPath.section == kSortSection) {
        auto *bar = static_cast<SelSortfieldCell *>(collectionView->dequeueReusableCell(kSearchSortBarCell));
        // The bar marks the sort the list call was sent with.
        const QString sent = m_call.sortfield ? m_call.sortfield() : QString();
        if (!sent.isEmpty())
            bar->showSort(sent);
        else
            bar->reloadNewData(m_banner);
        bar->delegate = this;
        return bar;
    }
    if (indexPath.section == kGoodsSection)
        return goodsCell(collectionView, m_pages->rowAt<Product>(indexPath.row));
    return collectionView->dequeueReusableCell(kSearchNoResultCell);
}

QSizeF GoodsSearchViewController::sizeForItem(CollectionView *, const IndexPath &indexPath) {
    const qreal w = m_mainBounds.width();
    if (indexPath.section == kSortSection)
        return {w, 50};
    if (indexPath.section == kGoodsSection)
        return goodsSize();
    return {w, 200};
}

QMarginsF GoodsSearchViewController::insetForSection(CollectionView *, int section) {
    return section == kGoodsSection ? goodsInsets() : QMarginsF();
}

void GoodsSearchViewController::didSelectItem(CollectionView *, const IndexPath &indexPath) {
    // Only goods open anything: not the sort bar, not the no-result cell.
    if (indexPath.section != kGoodsSection)
        return;
    if (Product *item = m_pages->rowAt<Product>(indexPath.row))
        goodsTapped(item);
}

// The history table.

int GoodsSearchViewController::numberOfRows(TableView *, int) {
    if (!displayHistory())
        return 1;
    // The extra row holds the clear button, or the text for an empty history: 3 terms give 4 rows,
    // none gives 1.
    return int(m_tableView->dataArray().size()) + 1;
}

TableCell *GoodsSearchViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    auto *cell = static_cast<SearchTableViewCell *>(tableView->dequeueReusableCell(kHistoryCell));
    QLabel *label = cell->textLabel();
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setStyleSheet("QLabel { color: rgb(137,137,137); }");
    // Text, alignment and line are reset before the early return, since a reused cell may come
    // from the centred row or the button's row.
    label->setText(QString());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell->line->show();
    if (!displayHistory())
        return cell;
    const QVariantList entries = m_tableView->dataArray();
    const int n = int(entries.size());
    if (n == 0) {
        label->setText(QStringLiteral("还没有搜索历史"));
        label->setAlignment(Qt::AlignCenter);
    } else if (indexPath.row < n) {
        // Read from the end: of 3 terms, row 0 shows entry 2 and row 2 shows entry 0.
        label->setText(entries.at(n - 1 - indexPath.row).toString());
    } else {
        cell->line->hide();
        if (m_button) {
            // setParent() hides a widget in Qt, so show() has to follow. In a cell 320 wide a
            // button of 140 moves to x 90; its y stays as built.
            m_button->setParent(cell->contentView());
            m_button->move((cell->width() - m_button->width()) / 2, m_button->y());
            m_button->show();
        }
    }
    return cell;
}

qreal GoodsSearchViewController::heightForRow(TableView *, const IndexPath &) {
    return displayHistory() ? kHistoryRowHeight : 0;
}

bool GoodsSearchViewController::shouldHighlightRow(TableView *, const IndexPath &indexPath) {
    // The last row is left out; with no terms row 0 is not below 0, so the text for an empty
    // history does not light up either.
    return displayHistory() && indexPath.row < int(m_tableView->dataArray().size());
}

void GoodsSearchViewController::didSelectRow(TableView *, const IndexPath &indexPath) {
    const QVariantList entries = m_tableView->dataArray();
    const int n = int(entries.size());
    if (!displayHistory() || indexPath.row >= n)
        return;
    QLineEdit *field = m_productSearchHeadView->sb()->tf();
    field->setFocus();
    // The index is turned round as in cellForRow(), or another term than the one tapped would be
    // searched. ClickSearch() reads the field, so the text has to be in it first.
    field->setText(entries.at(n - 1 - indexPath.row).toString());
    ClickSearch();
}
