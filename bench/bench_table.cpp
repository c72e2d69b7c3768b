// Goods list scrolling: our TableView (reused cell widgets) against a QListView with uniform item
// sizes painting the same rows through a delegate. For 10,000 and 100,000 rows: time to the first
// frame, time per scroll step with repaint, and the cell widgets alive.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_table
#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextStream>
#include <cstdio>

#include "platform/ui/Animation.h"
#include "platform/ui/TableView.h"

namespace {
constexpr int kWidth = 375, kHeight = 667, kRow = 100, kSteps = 600;
// The fraction is deliberate input for both views: a row of 100 points takes about 2.7 steps to
// pass.
constexpr double kStep = 37.5; // points per scroll step, a brisk flick

QString titleOf(int row) {
    return QString("商品 %1 包邮 夏季新款").arg(row);
}
// Repeatable price for a row, with the decimals padded to two digits: row 5 gives ¥15.05 and row
// 123 gives ¥43.23.
QString priceOf(int row) {
    return QString("¥%1.%2").arg(10 + row % 90).arg(row % 100, 2, 10, QChar('0'));
}

// Both views draw this one pixmap, so the picture costs them the same. It is made on the first
// call, which must come after the QApplication exists, as QPixmap requires.
QPixmap placeholder() {
    static QPixmap pm = [] {
        QPixmap p(80, 80);
        p.fill(QColor(235, 235, 235));
        QPainter painter(&p);
        painter.setPen(QColor(200, 200, 200));
        painter.drawRect(0, 0, 79, 79);
        return p;
    }();
    return pm;
}

class GoodsCell : public TableCell {
public:
    // The labels and the button are children of the content view and go away with it. Their frames
    // must match the rectangles in GoodsDelegate::paint, or the two views no longer draw the same
    // row.
    GoodsCell() {
        picture = new QLabel(contentView());
        picture->setGeometry(10, 10, 80, 80);
        title = new QLabel(contentView());
        title->setGeometry(100, 12, 260, 20);
        price = new QLabel(contentView());
        price->setGeometry(100, 60, 120, 20);
        price->setStyleSheet("color: rgb(255,136,102);");
        button = new QPushButton("加入店铺", contentView());
        button->setGeometry(275, 55, 85, 30);
    }
    // Only the texts are cleared; the picture may stay because every row shows the same one.
    void prepareForReuse() override {
        TableCell::prepareForReuse();
        title->clear();
        price->clear();
    }
    void show(int row) {
        picture->setPixmap(placeholder());
        title->setText(titleOf(row));
        price->setText(priceOf(row));
    }
    QLabel *picture, *title, *price;
    QPushButton *button;
};

class Goods : public TableViewDataSource {
public:
    int rows = 0;
    int numberOfRows(TableView *, int) override { return rows; }
    TableCell *cellForRow(TableView *tv, const IndexPath &ip) override {
        // The cast is unchecked: it relies on benchTable having registered a factory for GoodsCell
        // under this same name.
        auto *cell = static_cast<GoodsCell *>(tv->dequeueReusableCell("Goods"));
        cell->show(ip.row);
        return cell;
    }
};

// Holds no row data, only a count. Set rows before the model is given to a view, since changing it
// sends no signal.
class GoodsModel : public QAbstractListModel {
public:
    int rows = 0;
    // A valid parent is a row, and rows of a flat list have no children.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows; }
    // Hands out just the row number; the delegate derives the title and price from it, as
    // GoodsCell::show does.
    QVariant data(const QModelIndex &index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
};

// Paints what GoodsCell shows: picture, two texts, a button.
class GoodsDelegate : public QStyledItemDelegate {
public:
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const int row = index.data().toInt();
        const QRect r = option.rect;
        p->fillRect(r, Qt::white);
        p->drawPixmap(r.x() + 10, r.y() + 10, placeholder());
        p->setPen(Qt::black);
        p->drawText(QRect(r.x() + 100, r.y() + 12, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, titleOf(row));
        p->setPen(QColor(255, 136, 102));
        p->drawText(QRect(r.x() + 100, r.y() + 60, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, priceOf(row));
        // The button is only drawn through the style, so no widget exists for it.
        QStyleOptionButton button;
        button.rect = QRect(r.x() + 275, r.y() + 55, 85, 30);
        button.text = "加入店铺";
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p);
        // Separator half a point high. QRect::bottom() is the last pixel row, so a row covering 0
        // to 99 gets its line from 99.5 to 100. It is drawn last to lie on top of the white fill.
        p->fillRect(QRectF(r.x() + 15, r.bottom() + 0.5, r.width() - 15, 0.5), QColor(200, 199, 204));
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override {
        return {kWidth, kRow};
    }
};

// Results of one run: milliseconds for the first frame, but microseconds for a scroll step.
struct Figures {
    double firstFrameMs = 0;
    double stepUs = 0;
    int liveCells = 0;
};

Figures benchTable(int rows) {
    Figures f;
    QWidget window;
    window.resize(kWidth, kHeight);
    window.show();
    // The empty window is shown and its events handled before the clock starts, so only the
    // table's own set-up and painting are timed.
    QCoreApplication::processEvents();
    Goods goods;
    goods.rows = rows;
    QElapsedTimer t;
    t.start();
    auto *table = new TableView(&window);
    table->setGeometry(0, 0, kWidth, kHeight);
    table->setRowHeight(kRow);
    table->registerCell("Goods", [] { return new GoodsCell; });
    table->setDataSource(&goods);
    table->reloadData();
    // A child added to a window that is already visible stays hidden until it is shown.
    table->show();
    // repaint() paints before it returns, whereas update() would leave the painting to a later
    // event, outside the measured time.
    window.repaint();
    f.firstFrameMs = t.nsecsElapsed() / 1e6;

    const double max = table->maximumContentOffset().y();
    double y = 0;
    t.restart();
    for (int i = 0; i < kSteps; ++i) {
        y += kStep;
        // Back to the top after the end. 600 steps cover 22,500 points, so this happens with the
        // 100 warm-up rows, about 10,000 points, but not with 10,000 rows or more.
        if (y > max)
            y = 0;
        table->setContentOffset({0, y});
        window.repaint();
    }
    f.stepUs = t.nsecsElapsed() / 1e3 / kSteps;
    // A jump to the far end and back must not grow the cell count either.
    table->setContentOffset({0, max});
    window.repaint();
    table->setContentOffset({0, max / 2});
    window.repaint();
    // findChildren searches the whole subtree and includes hidden widgets, so cells waiting for
    // reuse count too while they remain under the table.
    f.liveCells = int(table->findChildren<TableCell *>().size());
    return f;
}

// The same measurement as benchTable, step for step, so that the two sets of figures can be
// compared.
Figures benchListView(int rows) {
    Figures f;
    QWidget window;
    window.resize(kWidth, kHeight);
    window.show();
    QCoreApplication::processEvents();
    GoodsModel model;
    model.rows = rows;
    GoodsDelegate delegate;
    QElapsedTimer t;
    t.start();
    auto *view = new QListView(&window);
    view->setGeometry(0, 0, kWidth, kHeight);
    view->setUniformItemSizes(true);
    view->setItemDelegate(&delegate);
    // Makes scroll bar values mean pixels. In the per-item mode a value counts rows, and one step
    // would jump 37 rows instead of 37 pixels.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setModel(&model);
    view->show();
    window.repaint();
    f.firstFrameMs = t.nsecsElapsed() / 1e6;

    QScrollBar *bar = view->verticalScrollBar();
    // Read after the first frame, when the view has laid out its rows and set the range.
    const int max = bar->maximum();
    double y = 0;
    t.restart();
    for (int i = 0; i < kSteps; ++i) {
        y += kStep;
        if (y > max)
            y = 0;
        // The bar takes whole pixels, so 37.5 becomes 37 and 112.5 becomes 112. Since y itself
        // keeps the fraction, the rounding does not add up over the steps.
        bar->setValue(int(y));
        window.repaint();
    }
    f.stepUs = t.nsecsElapsed() / 1e3 / kSteps;
    f.liveCells = 0;
    return f;
}
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Animation::setScale(0);
    QTextStream out(stdout);
    // Rows touching the window at offset zero: 667 / 100 gives 6 full rows, plus one cut off at
    // the bottom, so 7. Printed next to the live cell count as a yardstick.
    const int visible = kHeight / kRow + 1;
    out << QString("%1 %2 %3 %4 %5\n")
               .arg("view", -10)
               .arg("rows", 8)
               .arg("first frame ms", 15)
               .arg("step us", 10)
               .arg("cell widgets", 13);
    // Warm up fonts and styles so the first run is not charged for them.
    benchTable(100);
    benchListView(100);
    for (int rows : {10000, 100000}) {
        const Figures table = benchTable(rows);
        const Figures list = benchListView(rows);
        out << QString("%1 %2 %3 %4 %5\n")
                   .arg("TableView", -10)
                   .arg(rows, 8)
                   .arg(table.firstFrameMs, 15, 'f', 2)
                   .arg(table.stepUs, 10, 'f', 1)
                   .arg(table.liveCells, 13);
        out << QString("%1 %2 %3 %4 %5\n")
                   .arg("QListView", -10)
                   .arg(rows, 8)
                   .arg(list.firstFrameMs, 15, 'f', 2)
                   .arg(list.stepUs, 10, 'f', 1)
                   .arg("-", 13);
        // Above 1 means a TableView step takes longer than a QListView step.
        out << QString("  step ratio %1, visible rows %2\n")
                   .arg(table.stepUs / list.stepUs, 0, 'f', 2)
                   .arg(visible);
    }
    return 0;
}
