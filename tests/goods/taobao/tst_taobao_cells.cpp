/*
 * Drives the list row, the grid cell, the popup menu and the screenshot bar as bare widgets,
 * without a server, and compares their texts, sizes, enabled states and reports. item() builds a
 * Product from JSON laid over a few default fields, reload() puts it into a cell, and Calls stands
 * in as the delegate that writes down what was reported. Screen size and animation speed are
 * global: initTestCase() sets them before the tests, and the test that needs a wider screen sets
 * the size back at its end.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "framework/util/CustomBorder.h"
#include "goods/taobao/ALPopupView.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductCVCellDelegate.h"
#include "goods/taobao/ALProductCell.h"
#include "goods/taobao/ALProductCellDelegate.h"
#include "goods/taobao/JTBtnView.h"
#include "goods/taobao/JTBtnViewDelegate.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "services/Product.h"
#include "support/TestMain.h"

namespace {
// What the cells told their owner, in order.
struct Calls : ALProductCellDelegate, ALProductCVCellDelegate, JTBtnViewDelegate {
    // One list serves the three interfaces, so a single comparison checks which calls came, for
    // which item, in which order, and that no extra call slipped in.
    QStringList said;
    void addCollectProduct(Product *p) override { said << "add " + p->openiid(); }
    void delCollectProduct(Product *p) override { said << "del " + p->openiid(); }
    void Screencap(Product *p) override { said << "shot " + p->openiid(); }
    void bugProduct(Product *p) override { said << "buy " + p->openiid(); }
    void cancel() override { said << "cancel"; }
    void restart() override { said << "restart"; }
    void save() override { said << "save"; }
};
int topLines(QWidget *view) {
    int n = 0;
    for (QObject *child : view->children())
        n += child == CustomBorder::borderLine(view, "kclayerTopBorderKey") ? 1 : 0;
    return n;
}
} // namespace

// The Taobao goods row, its grid cell, the title bar's menu and the screenshot bar.
class TestTaobaoCells : public QObject {
    Q_OBJECT

    Product *item(const QJsonObject &fields) {
        // Values in fields replace the defaults under the same key: {"openiid", "B"} changes the
        // id alone and keeps itemid and title.
        QJsonObject all{{"openiid", "AAA"}, {"itemid", "7"}, {"title", "夏季连衣裙"}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all.insert(it.key(), it.value());
        return Model::initModelFromDictionary<Product>(all, this);
    }

private slots:
    // Geometry and isShow are compared straight after a click, without waiting, so animations must
    // take no time.
    void initTestCase() {
        Screen::setSize(QSize(320, 568));
        Animation::setScale(0);
    }

    // Both cells read the same item but word it differently: the row shows the bare price and the
    // rate as a percentage, the grid cell puts a label before the price and shows the commission
    // as an amount.
    void texts_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("rowPrice");
        QTest::addColumn<QString>("rowProfit");
        QTest::addColumn<QString>("cellPrice");
        QTest::addColumn<QString>("cellProfit");
        // The rate counts hundredths of a percent: 550 / 100 is shown as 5.50, with both decimals.
        // The price keeps its own form, 59.00.
        QTest::newRow("rate 550") << QJsonObject{{"price", "59.00"},
                                                 {"commission", "3.25"},
                                                 {"commissionrate", "550"}}
                                  << QString::fromUtf8("\u00a559.00")
                                  << QString::fromUtf8("佣金率 5.50\uff05")
                                  << QString::fromUtf8("价格:\u00a559.00")
                                  << QString::fromUtf8("佣金:\u00a53.25");
        // A price of 8 gains no decimals, while 1234 / 100 gives 12.34.
        QTest::newRow("rate 1234") << QJsonObject{{"price", "8"},
                                                  {"commission", "1"},
                                                  {"commissionrate", "1234"}}
                                   << QString::fromUtf8("\u00a58") << QString::fromUtf8("佣金率 12.34\uff05")
                                   << QString::fromUtf8("价格:\u00a58") << QString::fromUtf8("佣金:\u00a51");
        // A commission of 0 means unknown, not zero. The row says so too, although the rate of 550
        // could be read, so its percentage depends on the amount as well.
        QTest::newRow("commission 0")
            << QJsonObject{{"price", "12.5"}, {"commission", "0"}, {"commissionrate", "550"}}
            << QString::fromUtf8("\u00a512.5") << "佣金不详" << QString::fromUtf8("价格:\u00a512.5")
            << "佣金不详";
        // A negative amount is treated like 0 and is not shown with its sign.
        QTest::newRow("commission negative")
            << QJsonObject{{"price", "1"}, {"commission", "-2"}} << QString::fromUtf8("\u00a51") << "佣金不详"
            << QString::fromUtf8("价格:\u00a51") << "佣金不详";
        // With no commission field the result is the same as for 0; the rate of 900 alone is not
        // enough for the row.
        QTest::newRow("no commission")
            << QJsonObject{{"price", "3"}, {"commissionrate", "900"}} << QString::fromUtf8("\u00a53")
            << "佣金不详" << QString::fromUtf8("价格:\u00a53") << "佣金不详";
        // Numbers in another form than a plain decimal are never shown as sent, nor as a zero: no
        // price, and a rate that cannot be read leaves the commission unknown.
        QTest::newRow("hex price, exponent rate")
            << QJsonObject{{"price", "0x1F"}, {"commission", "2"}, {"commissionrate", "1e309"}} << ""
            << "佣金不详"
            << "" << QString::fromUtf8("佣金:\u00a52");
        // The opposite case to the one above: here the rate can be read and the amount cannot, and
        // that leaves both cells without a commission. A leading plus is enough to drop the price.
        QTest::newRow("plus price, NaN commission")
            << QJsonObject{{"price", "+5"}, {"commission", "NaN"}, {"commissionrate", "550"}} << ""
            << "佣金不详"
            << ""
            << "佣金不详";
        // Both "-0" and "inf" convert to a double without an error, so a successful conversion is
        // not enough to accept a number; the form of the text has to be checked too.
        QTest::newRow("negative zero price, infinite commission")
            << QJsonObject{{"price", "-0"}, {"commission", "inf"}, {"commissionrate", "NaN"}} << ""
            << "佣金不详"
            << ""
            << "佣金不详";
        // The marks are zero-width characters, so on screen the strings look like 59.00 and 550.
        // The price disappears and the row loses its rate, but the grid cell still shows the
        // readable commission of 3.25.
        QTest::newRow("price with a mark, rate with a mark")
            << QJsonObject{{"price", QStringLiteral("59.00\u200b")},
                           {"commission", "3.25"},
                           {"commissionrate", QStringLiteral("550\ufeff")}}
            << ""
            << "佣金不详"
            << "" << QString::fromUtf8("佣金:\u00a53.25");
    }
    void texts() {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, rowPrice);
        QFETCH(QString, rowProfit);
        QFETCH(QString, cellPrice);
        QFETCH(QString, cellProfit);
        Product *p = item(fields);
        ALProductCell row;
        row.resize(320, 125);
        row.reload(p);
        QCOMPARE(row.lbPrice->text(), rowPrice);
        QCOMPARE(row.lbProfit->text(), rowProfit);
        QCOMPARE(row.lbTitle->text(), QString("夏季连衣裙"));
        // QLabel guesses the format by default and would render a title that looks like markup;
        // plain text shows it letter for letter.
        QCOMPARE(row.lbTitle->textFormat(), Qt::PlainText);
        ALProductCVCell cell;
        cell.resize(320, 125);
        cell.reload(p);
        QCOMPARE(cell.lbPrice->text(), cellPrice);
        QCOMPARE(cell.lbProfit->text(), cellProfit);
        // Not the full-width yen of the home cells.
        QVERIFY(!row.lbPrice->text().contains(QChar(0xFFE5)));
    }

    // The row takes its badge from advdesc alone; the grid cell falls back to advertisename when
    // advdesc is empty. The column "after" is the item's advdesc once the grid cell has loaded it.
    // An empty badge is 5 wide, so of a width of 29 the text takes 24, and of 17 it takes 12.
    void badge_data() {
        QTest::addColumn<QString>("advdesc");
        QTest::addColumn<QString>("advertisename");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QString>("after");
        QTest::newRow("own badge") << "天猫"
                                   << "淘宝商家"
                                   << "天猫" << 29 << "天猫" << 29 << "天猫";
        // The fallback at work: the row stays empty at width 5, the grid cell shows X, and X is
        // also written into the item's advdesc.
        QTest::newRow("merchant name") << ""
                                       << "X"
                                       << "" << 5 << "X" << 17 << "X";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << 5 << "" << 5 << "";
    }
    void badge() {
        QFETCH(QString, advdesc);
        QFETCH(QString, advertisename);
        QFETCH(QString, rowText);
        QFETCH(int, rowWidth);
        QFETCH(QString, cellText);
        QFETCH(int, cellWidth);
        QFETCH(QString, after);
        Product *forRow = item({{"advdesc", advdesc}, {"advertisename", advertisename}});
        ALProductCell row;
        row.reload(forRow);
        QCOMPARE(row.lbShopName->text(), rowText);
        QCOMPARE(row.imgSNBg->width(), rowWidth);
        QCOMPARE(row.imgSNBg->height(), 15);
        QCOMPARE(forRow->advdesc(), advdesc); // the row leaves the item alone

        // The grid cell can write to its item, so it gets one of its own and the row's checks do
        // not depend on it.
        Product *forCell = item({{"advdesc", advdesc}, {"advertisename", advertisename}});
        ALProductCVCell cell;
        // Taken before reload(), to prove that fitting the badge to its text changes the width and
        // leaves the position where it was.
        const QPoint origin = cell.imgSNBg->pos();
        cell.reload(forCell);
        QCOMPARE(cell.lbShopName->text(), cellText);
        QCOMPARE(cell.imgSNBg->width(), cellWidth);
        QCOMPARE(cell.imgSNBg->pos(), origin);
        QCOMPARE(forCell->advdesc(), after);
    }

    void reusedCellHasOneTopLine() {
        ALProductCell row;
        row.reload(item({}));
        row.reload(item({{"openiid", "B"}}));
        row.reload(item({{"openiid", "C"}}));
        QCOMPARE(topLines(row.vLine), 1);
        ALProductCVCell cell;
        cell.reload(item({}));
        cell.reload(item({}));
        QCOMPARE(topLines(cell.vLine), 1);
    }

    // A collected item disables the button in the row and in the grid of kind 1, as there is
    // nothing left to add. In kind 0 the same button removes, so it stays enabled. A lock disables
    // it in each kind without changing the title.
    void buttonState_data() {
        QTest::addColumn<int>("kind"); // -1 the list's row, else the grid cell's cvType
        QTest::addColumn<bool>("collected");
        QTest::addColumn<bool>("isLock");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("row plain") << -1 << false << false << "收藏" << true;
        QTest::newRow("row collected") << -1 << true << false << "已收藏" << false;
        QTest::newRow("row locked") << -1 << false << true << "收藏" << false;
        QTest::newRow("row collected locked") << -1 << true << true << "已收藏" << false;
        QTest::newRow("favourite") << 0 << true << false << "删除" << true;
        QTest::newRow("favourite locked") << 0 << true << true << "删除" << false;
        QTest::newRow("grid plain") << 1 << false << false << "收藏" << true;
        QTest::newRow("grid collected") << 1 << true << false << "已收藏" << false;
        QTest::newRow("grid locked") << 1 << false << true << "收藏" << false;
    }
    void buttonState() {
        QFETCH(int, kind);
        QFETCH(bool, collected);
        QFETCH(bool, isLock);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        Product *p = item({{"collected", collected}});
        p->setIsLock(isLock);
        QPushButton *button = nullptr;
        ALProductCell row;
        ALProductCVCell cell;
        if (kind < 0) {
            row.reload(p);
            button = row.btnCollect;
        } else {
            // cvType is a plain field and assigning it redraws nothing, so it has to be set before
            // reload(), which picks the title by it.
            cell.cvType = kind;
            cell.reload(p);
            button = cell.btnCollect;
        }
        QCOMPARE(button->text(), title);
        QCOMPARE(button->isEnabled(), enabled);
    }

    void rowButtonsTellTheOwner() {
        Calls calls;
        ALProductCell row;
        row.resize(320, 125);
        row.delegate = &calls;
        Product *p = item({});
        row.reload(p);
        QTest::mouseClick(row.btnCollect, Qt::LeftButton);
        // The row disables the button itself during the click; no reload() comes in between.
        QVERIFY(!row.btnCollect->isEnabled());
        QVERIFY(!p->isLock()); // the row only greys its button; the screen locks
        QTest::mouseClick(row.btnScreencap, Qt::LeftButton);
        QTest::mouseClick(row.btnBug, Qt::LeftButton);
        QCOMPARE(calls.said, QStringList({"add AAA", "shot AAA", "buy AAA"}));
    }

    // One button, two reports: with cvType 1 it asks the owner to add the item, with cvType 0 to
    // remove it.
    void gridCollectLocksTheItem_data() {
        QTest::addColumn<bool>("collected");
        QTest::addColumn<QString>("said");
        QTest::newRow("record item") << false << "add AAA";
        QTest::newRow("favourite") << true << "del AAA";
    }
    void gridCollectLocksTheItem() {
        QFETCH(bool, collected);
        QFETCH(QString, said);
        Calls calls;
        ALProductCVCell cell;
        cell.resize(320, 125);
        cell.cvType = collected ? 0 : 1;
        cell.delegate = &calls;
        Product *p = item({{"collected", collected}});
        cell.reload(p);
        QTest::mouseClick(cell.btnCollect, Qt::LeftButton);
        QCOMPARE(calls.said, QStringList{said});
        // Unlike the row, the grid cell locks the item itself. The lock lives on the item, so a
        // later reload() with that item still shows a disabled button.
        QVERIFY(p->isLock());
        QVERIFY(!cell.btnCollect->isEnabled());
    }

    void menuOpensAndCloses() {
        QWidget screen;
        screen.resize(320, 568);
        ALPopupView *menu = ALPopupView::instanceALPopupView(&screen);
        screen.show();
        // On a screen 320 wide the menu, 100 wide, stands 10 from the right edge: 320 - 100 - 10 =
        // 210. Closed means a height of 0 and open a height of 70, while x, y and width stay the
        // same.
        QCOMPARE(menu->geometry(), QRect(210, 0, 100, 0));
        QVERIFY(!menu->isShow);
        menu->Click();
        QVERIFY(menu->isShow);
        QCOMPARE(menu->geometry(), QRect(210, 0, 100, 70));
        QWidget *background = menu->backgroundView();
        QCOMPARE(background->parentWidget(), &screen);
        QCOMPARE(background->geometry(), QRect(0, 0, 320, 568));
        QVERIFY(background->isVisible());
        // Qt keeps sibling widgets in stacking order, later ones on top. The background has to lie
        // below the menu, or it would take the presses meant for the buttons, and above the rest
        // of the screen, to catch a tap beside the menu.
        const QList<QWidget *> order = screen.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(order.indexOf(background) + 1, order.indexOf(menu)); // just below the menu
        // A tap beside the menu closes it.
        QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(40, 300));
        QVERIFY(!menu->isShow);
        QCOMPARE(menu->geometry(), QRect(210, 0, 100, 0));
        QVERIFY(!background->isVisible());
        // Click() toggles: the first call opens the menu, the second closes it without help from
        // the background.
        menu->Click();
        menu->Click();
        QVERIFY(!menu->isShow);
    }

    void menuReportsEveryPress() {
        Screen::setSize(QSize(414, 736));
        QWidget screen;
        screen.resize(414, 736);
        ALPopupView *menu = ALPopupView::instanceALPopupView(&screen);
        screen.show();
        // The same margin on a wider screen: 414 - 100 - 10 = 304.
        QCOMPARE(menu->geometry(), QRect(304, 0, 100, 0));
        QSignalSpy seen(menu, &ALPopupView::selBtnChanged);
        // btn1 comes twice in a row on purpose. Despite its name, selBtnChanged has to be emitted
        // again when the same button is pressed again. A press closes the menu, so each turn opens
        // it first.
        for (QPushButton *button : {menu->btn1, menu->btn1, menu->btn2}) {
            menu->Click();
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!menu->isShow);
        }
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(0).at(0).toInt(), 0);
        QCOMPARE(seen.at(1).at(0).toInt(), 0);
        QCOMPARE(seen.at(2).at(0).toInt(), 1);
        // The size is shared by the whole run; this puts back the one from initTestCase().
        Screen::setSize(QSize(320, 568));
    }

    void screenshotBarTellsTheOwner() {
        Calls calls;
        // Built without a parent, so the test deletes the bar itself at the end.
        JTBtnView *bar = JTBtnView::initWithXib();
        bar->setDelegate(&calls);
        bar->resize(320, 44);
        QTest::mouseClick(bar->btnCancel, Qt::LeftButton);
        QTest::mouseClick(bar->btnRestar, Qt::LeftButton);
        QTest::mouseClick(bar->btnSave, Qt::LeftButton);
        QCOMPARE(calls.said, QStringList({"cancel", "restart", "save"}));
        delete bar;
    }
};

SF_TEST_MAIN(TestTaobaoCells)
#include "tst_taobao_cells.moc"
