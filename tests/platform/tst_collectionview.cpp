#include <QLabel>
#include <QTest>

#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"

namespace {
class ItemCell : public CollectionCell {
public:
    ItemCell() { label = new QLabel(contentView()); }
    void prepareForReuse() override {
        CollectionCell::prepareForReuse();
        label->clear();
    }
    QLabel *label;
};

class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    QList<int> counts{10};
    QList<IndexPath> selected;
    int numberOfSections(CollectionView *) override { return int(counts.size()); }
    int numberOfItems(CollectionView *, int section) override { return counts[section]; }
    CollectionCell *cellForItem(CollectionView *cv, const IndexPath &ip) override {
        auto *cell = static_cast<ItemCell *>(cv->dequeueReusableCell("Item"));
        cell->label->setText(QString::number(ip.item()));
        return cell;
    }
    QWidget *viewForSupplementaryElement(CollectionView *, const QString &kind, int section) override {
        return new QLabel(QString("%1 %2").arg(kind).arg(section));
    }
    QMarginsF insetForSection(CollectionView *cv, int section) override {
        return section == 1 ? QMarginsF(0, 0, 0, 0) : CollectionViewDelegate::insetForSection(cv, section);
    }
    void didSelectItem(CollectionView *, const IndexPath &ip) override { selected.append(ip); }
};
} // namespace

class TestCollectionView : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    CollectionView *m_cv = nullptr;
    Items m_items;

    void make() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        m_cv = new CollectionView(m_window.get());
        m_cv->setGeometry(0, 0, 320, 480);
        m_cv->registerCell("Item", [] { return new ItemCell; });
        m_cv->flowLayout().itemSize = {90, 90};
        m_cv->flowLayout().minimumInteritemSpacing = 10;
        m_cv->flowLayout().minimumLineSpacing = 10;
        m_cv->flowLayout().sectionInset = QMarginsF(10, 10, 10, 10);
        m_cv->flowLayout().headerReferenceSize = {0, 30};
        m_cv->setDataSource(&m_items);
        m_cv->setDelegate(&m_items);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_cv->reloadData();
    }

private slots:
    void initTestCase() { Animation::setScale(0); }
    void init() { m_items = Items(); }
    void cleanup() { m_window.reset(); }

    void flowLayoutFillsLinesAndSections() {
        m_items.counts = {4, 5};
        make();
        // Three of 90 fit into 300 points; full lines spread the spare 10 points.
        QCOMPARE(m_cv->frameForItem({0, 0}), QRectF(10, 40, 90, 90));
        QCOMPARE(m_cv->frameForItem({0, 1}), QRectF(115, 40, 90, 90));
        QCOMPARE(m_cv->frameForItem({0, 2}), QRectF(220, 40, 90, 90));
        QCOMPARE(m_cv->frameForItem({0, 3}), QRectF(10, 140, 90, 90));
        // Section 1 starts after the bottom inset, with its own header and no inset.
        QCOMPARE(m_cv->frameForItem({1, 0}), QRectF(0, 240 + 30, 90, 90));
        QCOMPARE(m_cv->frameForItem({1, 1}), QRectF(115, 240 + 30, 90, 90));
        // The short last line stands in the columns of the full line above.
        QCOMPARE(m_cv->frameForItem({1, 3}), QRectF(0, 370, 90, 90));
        QCOMPARE(m_cv->frameForItem({1, 4}), QRectF(115, 370, 90, 90));
        QCOMPARE(m_cv->supplementaryView("header", 0)->geometry(), QRect(0, 0, 320, 30));
        QCOMPARE(m_cv->contentSize().height(), 270 + 90 + 10 + 90.0);
    }

    // Two columns whose tiles leave a few points spare (a tile of (w − 30g) / 2 on a wider
    // screen): a full last line is spread like the lines above, a short one keeps their columns.
    void lastLineLinesUpWithTheLinesAbove_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("full last line") << 6;
        QTest::newRow("one short") << 5;
    }
    void lastLineLinesUpWithTheLinesAbove() {
        QFETCH(int, items);
        m_items.counts = {items};
        make();
        m_cv->flowLayout().itemSize = {142, 100};
        m_cv->flowLayout().sectionInset = QMarginsF(10, 0, 10, 0);
        m_cv->reloadData();
        const qreal right = m_cv->frameForItem({0, 1}).left();
        QCOMPARE(right, 320 - 10 - 142.0);
        for (int i = 0; i < items; ++i)
            QCOMPARE(m_cv->frameForItem({0, i}).left(), i % 2 ? right : 10.0);
    }

    // With a top inset (a list under a see-through bar) the first item comes back to rest below
    // the inset with its section's gap above it, and the last one stops above the bottom inset.
    void scrollToItemKeepsInsideTheInsets() {
        m_items.counts = {60};
        make();
        m_cv->setContentInset(QMarginsF(0, 64, 0, 49));
        m_cv->scrollToItem({0, 59}, false);
        const QRectF last = m_cv->frameForItem({0, 59});
        QCOMPARE(m_cv->contentOffset().y(), last.bottom() + 49 - m_cv->height());
        m_cv->scrollToItem({0, 0}, false);
        // Below the section's 30-point header, 10 points of inset over the first line.
        QCOMPARE(m_cv->frameForItem({0, 0}).top(), 40.0);
        QCOMPARE(m_cv->contentOffset().y(), m_cv->frameForItem({0, 0}).top() - 10 - 64);
        QVERIFY(m_cv->contentOffset().y() < 0);
        // An item of a later line comes with nothing above it.
        m_cv->scrollToItem({0, 59}, false);
        m_cv->scrollToItem({0, 9}, false);
        QCOMPARE(m_cv->contentOffset().y(), m_cv->frameForItem({0, 9}).top() - 64);
    }

    void onlyVisibleItemsExistAndReuseClearsThem() {
        m_items.counts = {30000};
        make();
        const int visible = int(m_cv->visibleCells().size());
        QCOMPARE(visible, 15); // five lines of three reach into 480 points
        for (int i = 0; i < 5; ++i)
            MouseDrag::drag(m_cv, {100, 450}, {100, 50});
        m_cv->scrollToItem({0, 29999}, false);
        QVERIFY(m_cv->liveCellCount() <= visible + 3);
        for (const IndexPath &ip : m_cv->indexPathsForVisibleItems()) {
            auto *cell = static_cast<ItemCell *>(m_cv->cellForItem(ip));
            QCOMPARE(cell->label->text(), QString::number(ip.item()));
            // In the sliding content view, at the item's frame in content coordinates.
            QCOMPARE(cell->parentWidget(), m_cv->contentView());
            QCOMPARE(cell->geometry(), m_cv->frameForItem(ip).toRect());
        }
    }

    void tapSelectsTheItemUnderThePointer() {
        make();
        MouseDrag::click(m_cv, {150, 180});
        QCOMPARE(m_items.selected, QList<IndexPath>({{0, 4}}));
        QVERIFY(m_cv->cellForItem({0, 4})->isSelected());
        MouseDrag::click(m_cv, {107, 180}); // the gap between items
        QCOMPARE(m_items.selected.size(), 1);
    }
};

SF_TEST_MAIN(TestCollectionView)
#include "tst_collectionview.moc"
