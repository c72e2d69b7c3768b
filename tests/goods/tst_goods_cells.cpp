/*
 * Fills the goods tile, the grid tile, the goods sheet, the sort bars and the side list with
 * made-up items and checks texts, visibility, colours and reported codes. Products come from
 * goods(), which lays a test's fields over a default item and turns the result into a model. The
 * tables cover rules the goods views share: a zero or unusable coupon falls back to the price, and
 * an unusable commission reads 不详. The bars and the side list are operated, and their answers are
 * collected by a delegate or a signal spy. Some tests fill one widget twice, because anything left
 * from the first item would be shown for the second.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "framework/util/DecimalText.h"
#include "goods/AddButton.h"
#include "goods/Advarray.h"
#include "goods/Banner.h"
#include "goods/Cell4.h"
#include "goods/Cell5.h"
#include "goods/Cell5Delegate.h"
#include "goods/ProductActionView.h"
#include "goods/ProductCell.h"
#include "goods/SelConditionCell.h"
#include "goods/SelConditionCellDelegate.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SelSortfieldDelegate.h"
#include "goods/SelTypeCell2.h"
#include "goods/SideKindView.h"
#include "goods/category.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "services/Product.h"
#include "support/OddFigures.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/Palette.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

namespace {
// One recorder serves both kinds of bar. Sort codes from either interface land in codes in the
// order they arrive, and the side button's code is kept apart in sideCodes.
struct Codes : SelSortfieldDelegate, SelConditionCellDelegate {
    QList<int> codes;
    QList<int> sideCodes;
    void selSortfieldCell(int code) override { codes << code; }
    void selConditionCell(int code) override { codes << code; }
    void selConditionCell2(int code) override { sideCodes << code; }
};
// Reads the palette and not a rendered pixel, so it suits widgets whose colour is set through
// their palette.
QColor background(QWidget *view) {
    return view->palette().color(QPalette::Window);
}
} // namespace

// The goods tile, the goods sheet, the grid tile, the sort bars and the side list, offscreen,
// each saved as a picture for a look.
class TestGoodsCells : public QObject {
    Q_OBJECT

    Product *goods(const QJsonObject &fields) {
        // Defaults that fields may replace: insert() overwrites a key that exists, so {"price",
        // "0x1F"} takes the place of 59.00. A field given nowhere, such as volume, stays out of
        // the dictionary, and absence is a case of its own in the tables. The product belongs to
        // the test object and lives as long as it does.
        QJsonObject all{
            {"itemid", "12"}, {"title", "精选女装 12号"}, {"advdesc", "天猫"}, {"price", "59.00"}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all.insert(it.key(), it.value());
        return Model::initModelFromDictionary<Product>(all, this);
    }

private slots:
    void initTestCase() {
        Screen::setSize(QSize(320, 568));
        Animation::setScale(0);
    }

    // A coupon price that is not zero replaces the price; "0", "0.0", an empty string and a
    // missing field all leave 59.00 in place. Zero or missing sales hide the label, and a zero or
    // missing commission reads 佣金不详.
    void tile_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("isLock");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("sales"); // empty: hidden
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("grey");
        QTest::newRow("coupon") << QJsonObject{{"couponprice", "12.5"},
                                               {"volume", "30"},
                                               {"commission", "3.2"}}
                                << false << "¥12.5"
                                << "售出30件"
                                << "佣金 ¥3.2"
                                << "添至店铺" << true << false;
        QTest::newRow("coupon 0") << QJsonObject{{"couponprice", "0"},
                                                 {"volume", "0"},
                                                 {"commission", "0.00"}}
                                  << false << "¥59.00"
                                  << ""
                                  << "佣金不详"
                                  << "添至店铺" << true << false;
        QTest::newRow("coupon 0.0, nothing else") << QJsonObject{{"couponprice", "0.0"}} << false << "¥59.00"
                                                  << ""
                                                  << "佣金不详"
                                                  << "添至店铺" << true << false;
        QTest::newRow("coupon empty")
            << QJsonObject{{"couponprice", ""}, {"volume", "7"}, {"commission", "1"}} << false << "¥59.00"
            << "售出7件"
            << "佣金 ¥1"
            << "添至店铺" << true << false;
        // Locked and added both give a grey, disabled button, but only added changes its text. The
        // coupon price is still shown for a locked item.
        QTest::newRow("locked") << QJsonObject{{"couponprice", "9.90"}} << true << "¥9.90"
                                << ""
                                << "佣金不详"
                                << "添至店铺" << false << true;
        QTest::newRow("added") << QJsonObject{{"added", true}} << false << "¥59.00"
                               << ""
                               << "佣金不详"
                               << "已添加" << false << true;
    }
    void tile() {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, isLock);
        QFETCH(QString, price);
        QFETCH(QString, sales);
        QFETCH(QString, profit);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        QFETCH(bool, grey);
        Cell5 cell;
        cell.resize(145, 225);
        Product *p = goods(fields);
        // The lock is set on the model and not through the JSON fields, and it has to be there
        // before reload() reads it.
        p->setIsLock(isLock);
        cell.reload(p);
        // Needed for imgTick below: isVisible() is true only once the parents are shown as well,
        // whereas isHidden() reports just the widget's own flag.
        cell.show();
        QCOMPARE(cell.lbPrice->text(), price);
        QCOMPARE(cell.lbSaleCount->isHidden(), sales.isEmpty());
        if (!sales.isEmpty())
            QCOMPARE(cell.lbSaleCount->text(), sales);
        QCOMPARE(cell.lbProfit->text(), profit);
        QCOMPARE(cell.btnAdd->text(), button);
        QCOMPARE(cell.btnAdd->isEnabled(), enabled);
        QCOMPARE(background(cell.vBtnBg), grey ? Cell5::kDoneColor : Palette::orange);
        QCOMPARE(cell.imgTick->isVisible(), p->added());
        QCOMPARE(cell.lbShop->text(), "天猫");
        // The shop badge grows with its text, 12 a character plus 5, so the two characters of 天猫
        // give 29.
        QCOMPARE(cell.imgBg->width(), 12 * 2 + 5);
        for (QLabel *l : {cell.lbGoodsTitle, cell.lbPrice, cell.lbShop, cell.lbProfit})
            QCOMPARE(l->textFormat(), Qt::PlainText);
        saveScreenshot(&cell, QStringLiteral("cell5-%1").arg(QTest::currentDataTag()));
    }

    // The add button tells the delegate and disables itself; a reused tile shows only its new item.
    void tileAddAndReuse() {
        struct Owner : Cell5Delegate {
            QList<Product *> asked;
            void btnAddClick(Product *product) override { asked << product; }
        } owner;
        Cell5 cell;
        cell.resize(145, 225);
        cell.delegate = &owner;
        Product *first = goods({{"added", false}});
        cell.reload(first);
        cell.show();
        QTest::mouseClick(cell.btnAdd, Qt::LeftButton);
        QCOMPARE(owner.asked, QList<Product *>{first});
        QVERIFY(!cell.btnAdd->isEnabled());
        cell.prepareForReuse();
        Product *second = goods({{"advdesc", ""}, {"title", "其他"}});
        cell.reload(second);
        // The click had disabled the button, so reload() must enable it again from the new
        // product; otherwise a reused tile would refuse to add its item.
        QVERIFY(cell.btnAdd->isEnabled());
        QVERIFY(cell.img->pixmap().isNull());
        // An empty shop name leaves the bare margin: 12 x 0 + 5.
        QCOMPARE(cell.imgBg->width(), 5);
        QCOMPARE(cell.lbGoodsTitle->text(), "其他");
    }

    // badgeSlots is indexed by badge and holds the slot the badge moves to, because visible badges
    // close the gaps left by hidden ones. Without promise the second and third badge take slots 0
    // and 1, written {-1, 0, 1}.
    void sheet_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("priceLine");
        QTest::addColumn<QString>("volume");        // empty: hidden
        QTest::addColumn<QList<int>>("badgeSlots"); // slot (0-2) of badges 1-3, -1 hidden
        QTest::addColumn<bool>("canAdd");
        QTest::newRow("no coupon, no commission")
            << QJsonObject{{"couponprice", "0.00"}, {"commission", "0.00"}, {"volume", "0"},
                           {"promise", true},       {"freightpayer", true}, {"cashondelivery", true}}
            << "￥59.00       佣金：不详"
            << "" << QList<int>{0, 1, 2} << true;
        QTest::newRow("coupon and commission") << QJsonObject{{"couponprice", "49.00"},
                                                              {"commission", "4.90"},
                                                              {"volume", "120"},
                                                              {"freightpayer", true},
                                                              {"cashondelivery", true}}
                                               << "￥49.00       佣金：￥4.90"
                                               << "销量：120" << QList<int>{-1, 0, 1} << true;
        QTest::newRow("absent coupon and volume, zero as 0")
            << QJsonObject{{"commission", "0"}, {"promise", true}, {"cashondelivery", true}}
            << "￥59.00       佣金：不详"
            << "" << QList<int>{0, -1, 1} << true;
        QTest::newRow("only the third, added")
            << QJsonObject{{"couponprice", "0.0"}, {"cashondelivery", true}, {"added", true}}
            << "￥59.00       佣金：不详"
            << "" << QList<int>{-1, -1, 0} << false;
    }
    void sheet() {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, priceLine);
        QFETCH(QString, volume);
        QFETCH(QList<int>, badgeSlots);
        QFETCH(bool, canAdd);
        // An unfilled sheet supplies the slot frames, because reload() moves badges about and a
        // filled one may no longer have them in their starting places.
        ProductActionView fresh;
        const QList<QRect> slotFrames{fresh.p1View->geometry(), fresh.p2View->geometry(),
                                      fresh.p3View->geometry()};
        const QList<QRect> labelFrames{fresh.p1Label->geometry(), fresh.p2Label->geometry(),
                                       fresh.p3Label->geometry()};
        ProductActionView sheet;
        sheet.reload(goods(fields));
        QCOMPARE(sheet.priceLabel->text(), priceLine);
        QCOMPARE(sheet.volumeLabel->isHidden(), volume.isEmpty());
        if (!volume.isEmpty())
            QCOMPARE(sheet.volumeLabel->text(), volume);
        QCOMPARE(sheet.lbOrigin->text(), "来源：天猫");
        QCOMPARE(sheet.titleLabel->text(), "精选女装 12号");
        const QList<QLabel *> views{sheet.p1View, sheet.p2View, sheet.p3View};
        const QList<QLabel *> labels{sheet.p1Label, sheet.p2Label, sheet.p3Label};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(views.at(i)->isHidden(), badgeSlots.at(i) < 0);
            QCOMPARE(labels.at(i)->isHidden(), badgeSlots.at(i) < 0);
            if (badgeSlots.at(i) >= 0) {
                QCOMPARE(views.at(i)->geometry(), slotFrames.at(badgeSlots.at(i)));
                QCOMPARE(labels.at(i)->geometry(), labelFrames.at(badgeSlots.at(i)));
            }
        }
        QCOMPARE(sheet.b1->isEnabled(), canAdd);
        QCOMPARE(sheet.b1->text(), canAdd ? "添至店铺" : "已添加");
        QCOMPARE(sheet.b2->text(), "购买返佣");
        QCOMPARE(sheet.b3->text(), "取消");
        saveScreenshot(&sheet, QStringLiteral("productactionview-%1").arg(QTest::currentDataTag()));
    }

    // A number the server sends in another form than a plain decimal is never shown as sent, nor
    // as a zero: the tile, the grid tile and the sheet show no price, and "佣金不详".
    void numbersThatAreNotPlainShowTheFallback_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("price"); // "" for none
        QTest::newRow("hex price, NaN commission") << QJsonObject{{"price", "0x1F"},
                                                                  {"couponprice", "0.00"},
                                                                  {"commission", "NaN"},
                                                                  {"volume", "-0"}}
                                                   << "";
        // "+5" is not a plain decimal, so the coupon is ignored and the default price from goods()
        // shows. Volumes such as 1e3, 5.5 and -3 hide the sales label.
        QTest::newRow("plus coupon, exponent commission")
            << QJsonObject{{"couponprice", "+5"}, {"commission", "1e309"}, {"volume", "1e3"}} << "59.00";
        QTest::newRow("negative zeros")
            << QJsonObject{{"price", "-0"}, {"couponprice", "-0.00"}, {"commission", "-0"}, {"volume", "5.5"}}
            << "";
        QTest::newRow("tiny coupon, plus commission")
            << QJsonObject{{"couponprice", "1e-400"}, {"commission", "+5"}, {"volume", "0x10"}} << "59.00";
        // 0.30000000000000004 is made of digits and a point alone, yet it too is expected to read
        // 佣金不详, so lacking a sign or exponent is not enough for a figure to be shown.
        QTest::newRow("infinite, float artefact")
            << QJsonObject{{"price", "inf"}, {"commission", "0.30000000000000004"}, {"volume", "-3"}} << "";
    }
    void numbersThatAreNotPlainShowTheFallback() {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, price);
        Product *p = goods(fields);
        Cell5 tile;
        tile.resize(145, 225);
        tile.reload(p);
        QCOMPARE(tile.lbPrice->text(), price.isEmpty() ? QString() : "¥" + price);
        QCOMPARE(tile.lbProfit->text(), "佣金不详");
        QVERIFY(tile.lbSaleCount->isHidden());
        // The text is emptied as well as hidden, so showing the label later cannot bring back a
        // rejected figure.
        QVERIFY(tile.lbSaleCount->text().isEmpty());
        ProductCell grid;
        grid.resize(150, 230);
        grid.reload(p);
        // Without a price the slash after it goes too: "￥59.00/佣金：不详" becomes "佣金：不详". The sheet
        // drops its run of spaces in the same way.
        QCOMPARE(grid.priceLabel->text(), (price.isEmpty() ? QString() : "￥" + price + "/") + "佣金：不详");
        QVERIFY(grid.volumeLabel->isHidden());
        ProductActionView sheet;
        sheet.reload(p);
        QCOMPARE(sheet.priceLabel->text(),
                 (price.isEmpty() ? QString() : "￥" + price + "       ") + "佣金：不详");
        QVERIFY(sheet.volumeLabel->isHidden());
        QVERIFY(sheet.volumeLabel->text().isEmpty());
    }

    // An odd price or commission in a tile, a grid tile or the sheet that showed a plain item
    // before: no figure and no zero, the commission "不详" (also when it shows as zero).
    void oddFiguresInReusedViews_data() { OddFigures::addRows(); }
    void oddFiguresInReusedViews() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        // The coupon is zero in both products so that the price field is what shows. 8.00 and 1.50
        // are the figures that would remain if reload() skipped a label for an odd value.
        Product *before = goods({{"couponprice", "0.00"}, {"price", "8.00"}, {"commission", "1.50"}});
        Product *odd = goods({{"couponprice", "0.00"}, {"price", figure}, {"commission", figure}});
        // Price and commission part ways at zero: a figure shown as zero is still printed as the
        // price, but as a commission it counts as unknown.
        const bool unknown = shown.isEmpty() || DecimalText::isZeroText(shown);
        const QString profit = unknown ? "佣金：不详" : "佣金：￥" + shown;
        Cell5 tile;
        tile.resize(145, 225);
        tile.reload(before);
        tile.reload(odd);
        // The tile writes the half-width ¥ while the grid tile and the sheet write the full-width
        // ￥, so the expected strings are not interchangeable.
        QCOMPARE(tile.lbPrice->text(), shown.isEmpty() ? QString() : "¥" + shown);
        QCOMPARE(tile.lbProfit->text(), unknown ? "佣金不详" : "佣金 ¥" + shown);
        ProductCell grid;
        grid.resize(150, 230);
        grid.reload(before);
        grid.reload(odd);
        QCOMPARE(grid.priceLabel->text(), (shown.isEmpty() ? QString() : "￥" + shown + "/") + profit);
        ProductActionView sheet;
        sheet.reload(before);
        sheet.reload(odd);
        QCOMPARE(sheet.priceLabel->text(), (shown.isEmpty() ? QString() : "￥" + shown + "       ") + profit);
    }

    void gridTile() {
        ProductCell cell;
        cell.resize(150, 230);
        cell.reload(goods({{"couponprice", "0.00"}, {"commission", "0.00"}, {"volume", "0"}}));
        QCOMPARE(cell.priceLabel->text(), "￥59.00/佣金：不详");
        QVERIFY(cell.volumeLabel->isHidden());
        QCOMPARE(cell.addTitleLabel->text(), "添至店铺");
        // The button is also reachable as a Qt property. The cast gives both sides the type
        // QWidget *, since QCOMPARE wants them to be the same.
        QCOMPARE(cell.property("addButton").value<QWidget *>(), static_cast<QWidget *>(cell.addButton));
        // Writing the property highlights the button, with no mouse involved.
        cell.setProperty("touchAddButton", true);
        QVERIFY(cell.touchAddButton());
        QVERIFY(cell.addButton->isHighlighted());
        cell.reload(
            goods({{"couponprice", "12.00"}, {"commission", "1.50"}, {"volume", "8"}, {"added", true}}));
        QCOMPARE(cell.priceLabel->text(), "￥12.00/佣金：￥1.50");
        QCOMPARE(cell.volumeLabel->text(), "售出8件");
        QCOMPARE(cell.addTitleLabel->text(), "已添加");
        // Takes the title back without another reload, although the product last loaded says it
        // was added.
        cell.added(false);
        QCOMPARE(cell.addTitleLabel->text(), "添至店铺");
        saveScreenshot(&cell, "productcell");
        Cell4 heading;
        heading.resize(320, 80);
        QCOMPARE(heading.buttons().size(), 6);
        saveScreenshot(&heading, "cell4");
    }

    // The price button reports 2 for ascending and 3 for descending and turns over when tapped
    // again. Its arrow shows the direction last set.
    void sortBarTaps_data() {
        QTest::addColumn<QList<int>>("taps"); // 2 the price button, 4 volume, 1 newest, 5 commission rate
        QTest::addColumn<QList<int>>("reported");
        QTest::addColumn<QString>("sortfield");
        QTest::addColumn<QString>("priceTitle");
        QTest::newRow("price three times") << QList<int>{2, 2, 2} << QList<int>{2, 3, 2} << "priceasc"
                                           << "价格↑";
        QTest::newRow("price twice") << QList<int>{2, 2} << QList<int>{2, 3} << "pricedesc"
                                     << "价格↓";
        QTest::newRow("descending, volume, price")
            << QList<int>{2, 2, 4, 2} << QList<int>{2, 3, 4, 2} << "priceasc"
            << "价格↑";
        // Leaving the price button forgets its direction. After ascending and then newest, the
        // next price tap reports 2 again and not 3.
        QTest::newRow("ascending, newest, price") << QList<int>{2, 1, 2} << QList<int>{2, 1, 2} << "priceasc"
                                                  << "价格↑";
        QTest::newRow("commission rate") << QList<int>{5} << QList<int>{5} << "commrate"
                                         << "价格";
    }
    void sortBarTaps() {
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, reported);
        QFETCH(QString, sortfield);
        QFETCH(QString, priceTitle);
        SelSortfieldCell bar;
        Codes codes;
        bar.delegate = &codes;
        bar.resize(320, 40);
        bar.show();
        // Keys are the tap codes of the table, not the member numbers: code 1 belongs to selBtn2
        // and code 2 to selBtn3, which also reports 3.
        const QHash<int, QPushButton *> buttons{
            {1, bar.selBtn2}, {2, bar.selBtn3}, {4, bar.selBtn4}, {5, bar.selBtn5}};
        for (int tap : taps)
            QTest::mouseClick(buttons.value(tap), Qt::LeftButton);
        QCOMPARE(codes.codes, reported);
        QCOMPARE(bar.sortfield, sortfield);
        QCOMPARE(bar.selBtn3->text(), priceTitle);
        int selected = 0;
        for (QPushButton *b : bar.arrBtn)
            selected += SelSortfieldCell::isSelected(b);
        // A tap clears the other marks, so one button is left selected however many taps the row
        // makes. Reloading behaves differently, as the next test shows.
        QCOMPARE(selected, 1);
        QVERIFY(SelSortfieldCell::isSelected(buttons.value(taps.last())));
        saveScreenshot(&bar, QStringLiteral("selsortfieldcell-%1").arg(QTest::currentDataTag()));
    }

    void sortBarShowsTheSortInForce_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("bannerSort"); // "-": no banner
        QTest::addColumn<int>("selectedTag");    // 0: none
        QTest::addColumn<QString>("sortfield");
        // Both price directions mark the same button, tag 30002, so the direction has to be read
        // from sortfield.
        QTest::newRow("banner pricedesc") << ""
                                          << "pricedesc" << 30002 << "pricedesc";
        QTest::newRow("banner priceasc") << ""
                                         << "priceasc" << 30002 << "priceasc";
        // No button is marked for hot, and sortfield stays empty instead of taking the banner's
        // value.
        QTest::newRow("banner other") << ""
                                      << "hot" << 0 << "";
        QTest::newRow("no banner") << ""
                                   << "-" << 0 << "";
        // A sort already held in sortfield beats the banner's: volume stays and the banner's new
        // is ignored.
        QTest::newRow("remembered wins") << "volume"
                                         << "new" << 30004 << "volume";
    }
    void sortBarShowsTheSortInForce() {
        QFETCH(QString, remembered);
        QFETCH(QString, bannerSort);
        QFETCH(int, selectedTag);
        QFETCH(QString, sortfield);
        SelSortfieldCell bar;
        bar.sortfield = remembered;
        auto *banner = Model::create<Banner>(this);
        banner->setSortfield(bannerSort);
        bar.reloadNewData(bannerSort == "-" ? nullptr : banner);
        QCOMPARE(bar.sortfield, sortfield);
        for (QPushButton *b : bar.arrBtn)
            QCOMPARE(SelSortfieldCell::isSelected(b), SelSortfieldCell::tagOf(b) == selectedTag);
        // Selecting never deselects: a second reload keeps the earlier mark.
        bar.sortfield = "new";
        bar.reloadNewData(nullptr);
        QVERIFY(SelSortfieldCell::isSelected(bar.selBtn2));
        // Turns the tag into a position in arrBtn: index 1 for the price button with 30002, index
        // 2 for the volume button with 30004. The guard skips the rows in which nothing had been
        // marked.
        if (selectedTag)
            QVERIFY(SelSortfieldCell::isSelected(bar.arrBtn.at(selectedTag == 30002 ? 1 : 2)));
    }

    void conditionBar() {
        SelConditionCell bar;
        Codes codes;
        bar.conditionDelegate = &codes;
        bar.resize(320, 40);
        bar.show();
        bar.reloadNewData(nullptr);
        // Unlike the plain sort bar, this one marks a button and takes the sort "default" when
        // there is neither a banner nor a remembered sort.
        QVERIFY(SelSortfieldCell::isSelected(bar.selBtn2));
        QCOMPARE(bar.sortfield, "default");
        QTest::mouseClick(bar.selBtn4, Qt::LeftButton);
        QTest::mouseClick(bar.selBtn6, Qt::LeftButton);
        // The tap on selBtn6 goes to selConditionCell2 with 10 and does not count as a sort, so
        // sortfield still holds volume afterwards.
        QCOMPARE(codes.codes, QList<int>{4});
        QCOMPARE(codes.sideCodes, QList<int>{10});
        QCOMPARE(bar.sortfield, "volume");
        saveScreenshot(&bar, "selconditioncell");
    }

    void sideList() {
        QWidget window;
        window.resize(Screen::size());
        auto *side = SideKindView::initWithXib(&window);
        window.show();
        // Watching starts before the first reload, so the choice that reloadData() makes by itself
        // is counted.
        QSignalSpy keys(side, &SideKindView::selectKeyChanged);
        // Closed, the panel is parked at x 320, just past the right edge.
        QCOMPARE(side->x(), Screen::width());

        // An empty list: no rows, nothing chosen.
        side->reloadData({});
        QCOMPARE(side->tbv->numberOfRows(0), 0);
        QCOMPARE(keys.size(), 0);

        QList<QObject *> platforms;
        for (const char *name : {"天猫", "京东", "唯品会"}) {
            auto *a = Model::create<Advarray>(this);
            // The id is the first character of the name, so the key 唯 below stands for 唯品会.
            a->setId(QString::fromUtf8(name).left(1));
            a->setName(QString::fromUtf8(name));
            platforms << a;
        }
        side->reloadData(platforms);
        QCOMPARE(side->lbTitle->text(), "选择电商");
        // Filling the list chooses its first row and reports it once; the empty list before had
        // reported nothing.
        QCOMPARE(keys.size(), 1);
        QCOMPARE(side->selectKeyName(), "天猫");
        QVERIFY(qobject_cast<Advarray *>(side->mArrData.first())->isSel());

        side->show();
        QVERIFY(side->isShow);
        QCOMPARE(side->x(), Screen::width() - side->width());
        QVERIFY(side->touchView->isVisible());
        saveScreenshot(&window, "sidekindview");

        // Calls the table's selection handler directly with section 0, row 2. Choosing moves the
        // mark and also closes the panel.
        side->didSelectRow(side->tbv, IndexPath{0, 2});
        QCOMPARE(side->selectKey(), "唯");
        QVERIFY(!side->isShow);
        QVERIFY(!qobject_cast<Advarray *>(side->mArrData.first())->isSel());
        QVERIFY(qobject_cast<Advarray *>(side->mArrData.last())->isSel());
        // The same row again reports again.
        side->show();
        side->didSelectRow(side->tbv, IndexPath{0, 2});
        // One signal from the reload and one for each of the two selections, the repeated one
        // included.
        QCOMPARE(keys.size(), 3);

        // The backdrop and the back button close it without a choice.
        side->show();
        QTest::mouseClick(side->touchView, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!side->isShow);
        QVERIFY(!side->touchView->isVisible());
        side->show();
        QTest::mouseClick(side->backBtn, Qt::LeftButton);
        QVERIFY(!side->isShow);
        QCOMPARE(keys.size(), 3);
        QCOMPARE(side->x(), Screen::width());

        // Categories: the heading, and hot ones in the app's orange on the chips.
        QList<QObject *> kinds;
        auto *hot = Model::create<category>(this);
        hot->setId("1");
        hot->setName("女装");
        hot->setHot(true);
        // The second entry is not set hot and is not the one chosen, which makes it the
        // counterpart for the chip checks at the end.
        kinds << hot << category::instanceWithCategoryid("2", this);
        side->reloadData(kinds);
        QCOMPARE(side->lbTitle->text(), "选择分类");
        QCOMPARE(side->selectKey(), "1");
        SelTypeCell2 chip;
        // Whole-number division: (320 − 2) / 3 = 106.
        QCOMPARE(chip.width(), (Screen::width() - 2) / 3);
        chip.reloadNewData(side->mArrData.first());
        // The mark comes from isSel, which reloadData() set on the first entry, and the colour
        // from hot. The chip reads both from the entry, with no list around it.
        QVERIFY(chip.imgSel->isVisibleTo(&chip));
        QVERIFY(chip.lbTitle->styleSheet().contains(Palette::css(Palette::orange)));
        chip.reloadNewData(side->mArrData.last());
        QVERIFY(!chip.imgSel->isVisibleTo(&chip));
        QVERIFY(chip.lbTitle->styleSheet().contains(Palette::css(Palette::mutedText)));
        saveScreenshot(&chip, "seltypecell2");
    }
};

SF_TEST_MAIN(TestGoodsCells)
#include "tst_goods_cells.moc"
