/*
 * Checks the order widgets by themselves, fed with hand-built orders instead of server replies.
 * The header tests tap the filter buttons and watch three results together: which button is
 * checked, the status held, and how often the change signal fires. The row tests fill a cell from
 * an order and read its labels back, mostly after an earlier order has gone through the same cell,
 * so that anything left over from the first fill shows up as a wrong text, colour or arrow. One
 * test also measures and grabs the cell to check where its bottom line is drawn.
 */
#include <QLabel>
#include <QTest>

#include "money/NewOrderCell.h"
#include "money/Order.h"
#include "money/OrderCell.h"
#include "money/OrderFilterButton.h"
#include "money/OrderHeadView.h"
#include "platform/Observe.h"
#include "support/TestMain.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"

namespace {
// Only the three arguments vary between rows; the fixed fields are what newOrderRows compares
// against literally. The shop name carries markup on purpose, to show that the label prints tags
// rather than rendering them. The order is created under the given parent, so callers don't delete
// it.
Order *order(const QString &cfmcom, const QString &confirmstatus, const QString &unionid, QObject *parent) {
    auto *o = Model::create<Order>(parent);
    o->setOrderno("20261288");
    o->setOrderamount("59.90");
    o->setOrdertime("2026-12-01 10:00:00");
    o->setAdvertisename("<b>京东</b>");
    o->setCfmcom(cfmcom);
    o->setConfirmstatus(confirmstatus);
    o->setUnionid(unionid);
    return o;
}

// A label has a Window colour in its palette even when it doesn't paint it, so the fill flag
// decides. An invalid QColor stands for "no fill", which is what the data rows with QColor()
// expect.
QColor background(const QLabel *label) {
    return label->autoFillBackground() ? label->palette().color(QPalette::Window) : QColor();
}
} // namespace

// The orders header's filters and the order rows.
class TestOrderViews : public QObject {
    Q_OBJECT
private slots:
    void freshHeader() {
        OrderHeadView *head = OrderHeadView::instanceOrderHeadView();
        QVERIFY(head->btn1()->isChecked());
        QVERIFY(!head->btn2()->isChecked() && !head->btn3()->isChecked() && !head->btn4()->isChecked());
        // No filter is a null status, not just an empty one.
        QVERIFY(head->status().isNull());
        // Only the two outer buttons are rounded; an inner one such as btn2 keeps square corners.
        QCOMPARE(head->btn1()->look().cornerRadius, 2.0);
        QCOMPARE(head->btn4()->look().cornerRadius, 2.0);
        QCOMPARE(head->btn2()->look().cornerRadius, 0.0);
        QCOMPARE(head->btn3()->look().borderWidth, 0.5);
        QCOMPARE(head->btn3()->look().borderColor, Palette::border);
        delete head;
    }

    // Taps on the buttons in turn; each row's tap comes after the one before it.
    void filterTaps_data() {
        QTest::addColumn<QList<int>>("taps"); // button numbers 1-4, or 0 for a foreign button of tag 7
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("status");
        // Counts signals, not changes of value: tapping btn2 twice leaves the status at "1" but
        // must give 2.
        QTest::addColumn<int>("assignments");
        QTest::newRow("btn2 有效") << QList<int>{2} << 2 << "1" << 1;
        // Status codes don't follow the button order: button 3 sends "3" and button 4 sends "2".
        QTest::newRow("btn3 无效") << QList<int>{3} << 3 << "3" << 1;
        QTest::newRow("btn4 待确认") << QList<int>{4} << 4 << "2" << 1;
        QTest::newRow("back to all") << QList<int>{4, 1} << 1 << QString() << 2;
        QTest::newRow("btn1 again still sets") << QList<int>{1} << 1 << QString() << 1;
        QTest::newRow("btn2 twice sets twice") << QList<int>{2, 2} << 2 << "1" << 2;
        QTest::newRow("foreign tag changes nothing") << QList<int>{3, 0} << 3 << "3" << 1;
    }

    void filterTaps() {
        QFETCH(QList<int>, taps);
        QFETCH(int, selected);
        QFETCH(QString, status);
        QFETCH(int, assignments);
        OrderHeadView *head = OrderHeadView::instanceOrderHeadView();
        // The buttons need a size and a position before simulated clicks can land on them.
        head->resize(320, OrderHeadView::kHeight);
        head->show();
        int seen = 0;
        connect(head, &OrderHeadView::statusChanged, head, [&seen] { ++seen; });
        OrderFilterButton foreign("x", 7);
        for (int tap : taps) {
            if (tap == 0) {
                // This button isn't in the header, so it can't be reached by a click there and is
                // handed to the slot directly. Status, selection and signal count must stay as the
                // previous tap left them.
                head->btnClick(&foreign);
                continue;
            }
            // Taps count from 1 and the list from 0, so tap 4 takes index 3.
            OrderFilterButton *b =
                QList<OrderFilterButton *>{head->btn1(), head->btn2(), head->btn3(), head->btn4()}.at(tap -
                                                                                                      1);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        const QList<OrderFilterButton *> buttons{head->btn1(), head->btn2(), head->btn3(), head->btn4()};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(buttons.at(i)->isChecked(), i + 1 == selected);
        QCOMPARE(head->status(), status);
        // QString compares null and empty as equal, so the line above can't tell them apart; this
        // one does.
        QCOMPARE(head->status().isNull(), status.isNull());
        QCOMPARE(seen, assignments);
        delete head;
    }

    void newOrderRows_data() {
        QTest::addColumn<QString>("cfmcom");
        QTest::addColumn<QString>("confirmstatus");
        QTest::addColumn<QString>("unionid");
        QTest::addColumn<QString>("cfmcomText");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("arrow");
        QTest::newRow("有效 baichuan") << "3.20"
                                       << "1"
                                       << "baichuan"
                                       << "￥3.20"
                                       << "有效" << Palette::blue << true;
        // "0.00" becomes a bare 0 without the currency sign, while "0.0" in the next row keeps
        // sign and digits. Testing the numeric value alone would break one of the two.
        QTest::newRow("待确认") << "0.00"
                                << "2"
                                << "cps"
                                << "0"
                                << "待确认" << QColor(133, 177, 114) << false;
        QTest::newRow("无效") << "0.0"
                              << "3"
                              << ""
                              << "￥0.0"
                              << "无效" << Palette::mutedText << false;
        // An unlisted code gives neither word nor fill, and the capital B in the union id means no
        // arrow: the match is case-sensitive.
        QTest::newRow("code 4") << "1"
                                << "4"
                                << "Baichuan"
                                << "￥1"
                                << "" << QColor() << false;
        // A commission that is no plain amount is not the zero one: it shows nothing.
        QTest::newRow("no code, no commission") << ""
                                                << ""
                                                << "baichuan"
                                                << ""
                                                << "" << QColor() << true;
        // Too large for a double. The bad commission blanks only its own label; the status word
        // and colour still show.
        QTest::newRow("exponent") << "1e309"
                                  << "1"
                                  << ""
                                  << ""
                                  << "有效" << Palette::blue << false;
        QTest::newRow("NaN") << "NaN"
                             << "1"
                             << ""
                             << ""
                             << "有效" << Palette::blue << false;
        QTest::newRow("plus") << "+5"
                              << "1"
                              << ""
                              << ""
                              << "有效" << Palette::blue << false;
        // Numerically zero, yet expected to be blank rather than "0".
        QTest::newRow("negative zero") << "-0"
                                       << "1"
                                       << ""
                                       << ""
                                       << "有效" << Palette::blue << false;
    }

    // One reused row: first a 待确认 order, then the row's order.
    void newOrderRows() {
        QFETCH(QString, cfmcom);
        QFETCH(QString, confirmstatus);
        QFETCH(QString, unionid);
        QFETCH(QString, cfmcomText);
        QFETCH(QString, word);
        QFETCH(QColor, colour);
        QFETCH(bool, arrow);
        // Declared before the cell, so it is destroyed after it and the orders outlive the cell
        // that shows them.
        QObject owner;
        NewOrderCell cell;
        // Sets a word, a fill and an arrow, all of which the "code 4" order, for instance, must
        // clear again.
        cell.reload(order("1.00", "2", "baichuan", &owner));
        cell.reload(order(cfmcom, confirmstatus, unionid, &owner));
        QCOMPARE(cell.ordernoLabel()->text(), "订单号：20261288");
        QCOMPARE(cell.orderamountLabel()->text(), "成交额:￥59.90");
        QCOMPARE(cell.ordertimeLabel()->text(), "下单时间：2026-12-01 10:00:00");
        QCOMPARE(cell.advertisenameLabel()->text(), "<b>京东</b>");
        QCOMPARE(cell.advertisenameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(cell.cfmcomLabel()->text(), cfmcomText);
        QCOMPARE(cell.confirmstatusLabel()->text(), word);
        QCOMPARE(background(cell.confirmstatusLabel()), colour);
        // The cell is never shown, so isVisible() would be false in every row; isHidden() reports
        // the arrow's own setting.
        QCOMPARE(!cell.imgArrow()->isHidden(), arrow);
        QCOMPARE(cell.selectionStyle(), TableCell::SelectionStyle::None);
    }

    // The row's separator runs to the row's right edge at every width, also when the row was
    // first filled at another one (a reused row, the list laid out before the window).
    void newOrderRowSeparatorSpansTheRow_data() {
        QTest::addColumn<int>("width");
        for (int width : {320, 375, 414})
            QTest::addRow("%d", width) << width;
    }
    void newOrderRowSeparatorSpansTheRow() {
        QFETCH(int, width);
        QObject owner;
        NewOrderCell cell;
        // Qt holds back resize events for a hidden widget, so the cell must be visible for the
        // later resize to reach its layout.
        cell.show();
        cell.reload(order("1.00", "2", "", &owner));
        // Resizing after the fill is the point: a line sized once during reload would keep the old
        // width.
        cell.resize(width, int(NewOrderCell::kHeight));
        auto *line = cell.findChild<QWidget *>("kclayerBottomBorderKey");
        QVERIFY(line);
        const QRect drawn(line->mapTo(&cell, QPoint()), line->size());
        QCOMPARE(drawn.left(), 0);
        // QRect::right() is left + width - 1, so a 320 wide row ends at 319.
        QCOMPARE(drawn.right(), width - 1);
        QCOMPARE(drawn.bottom(), int(NewOrderCell::kHeight) - 1);
        const QImage shot = cell.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // Image pixels are device pixels, so the points are scaled: at ratio 2, x = 318 is read at
        // 636. Equal colours near both ends show that the line is really painted across.
        QCOMPARE(shot.pixelColor(QPointF(width - 2, NewOrderCell::kHeight - 1).toPoint() * ratio),
                 shot.pixelColor(QPoint(2, int(NewOrderCell::kHeight) - 1) * ratio));
    }

    // This cell words things differently from NewOrderCell: a "0.00" commission reads 不详 instead
    // of "0", and the status has no coloured fill.
    void plainOrderRow() {
        QObject owner;
        OrderCell cell;
        cell.reload(order("0.00", "3", "baichuan", &owner));
        QCOMPARE(cell.cfmcomLabel()->text(), "不详");
        QCOMPARE(cell.confirmstatusLabel()->text(), "无效");
        QVERIFY(!cell.confirmstatusLabel()->autoFillBackground());
        // The unknown code 9 must also clear the word left by the previous order.
        cell.reload(order("2.50", "9", "", &owner));
        QCOMPARE(cell.cfmcomLabel()->text(), "￥2.50");
        QCOMPARE(cell.confirmstatusLabel()->text(), "");
        // Hexadecimal is no plain amount, so it falls back to 不详 and replaces the ￥2.50 shown
        // before.
        cell.reload(order("0x1F", "1", "", &owner));
        QCOMPARE(cell.cfmcomLabel()->text(), "不详");
    }
};

SF_TEST_MAIN(TestOrderViews)
#include "tst_order_views.moc"
