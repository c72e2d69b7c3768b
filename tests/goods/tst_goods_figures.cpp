#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include "framework/BaseViewController.h"
#include "framework/util/DecimalText.h"
#include "goods/HomeTabFixture.h"
#include "goods/taobao/ALProductCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/ui/Screen.h"
#include "services/Product.h"
#include "support/OddFigures.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

// The home grid's tiles and the Taobao list's rows against the local server, whose goods item
// carries a price (and commission) text that may be no figure.
class TestGoodsFigures : public QObject, public HomeTab {
    Q_OBJECT

    static void setFigures(QJsonObject &item, const QJsonValue &price, const QJsonValue &commission) {
        item.insert("couponprice", "0.00");
        item.insert("price", price);
        item.insert("commission", commission);
    }
    // A refresh of the home tab by a finger's pull-down, and its reply shown.
    bool refreshed(ApiFixture &fx) {
        const int homeCalls = fx.api.count(indexPath);
        pullDown();
        return TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }) && settled();
    }

private slots:
    void initTestCase() { setUpOnce(); }
    void init() {
        Screen::setSize(QSize(320, 568));
        startFresh();
    }
    void cleanup() { close(); }

    // The tile shows no price and "佣金不详"; a plain figure shows as sent (rounded to the cent
    // when finer), a commission that shows as zero is "佣金不详". Refreshed with a plain figure
    // and then with the odd one again, the tile is without a figure once more.
    void homeTileShowsNoFigure_data() { OddFigures::addValueRows(); }
    void homeTileShowsNoFigure() {
        QFETCH(QJsonValue, figure);
        QFETCH(QString, shown);
        const bool unknown = shown.isEmpty() || DecimalText::isZeroText(shown);
        ApiFixture fx;
        fx.signIn();
        QJsonObject &first = FakeCatalogue::of(fx.api)->recommended.first();
        const QString itemid = first.value("itemid").toString();
        setFigures(first, figure, figure);
        open();
        QVERIFY(settled());
        QVERIFY(tileOf(itemid));
        QCOMPARE(tileOf(itemid)->lbPrice->text(), shown.isEmpty() ? QString() : "¥" + shown);
        QCOMPARE(tileOf(itemid)->lbProfit->text(), unknown ? QString("佣金不详") : "佣金 ¥" + shown);

        setFigures(FakeCatalogue::of(fx.api)->recommended.first(), "19.90", "2.10");
        QVERIFY(refreshed(fx));
        QTRY_COMPARE(tileOf(itemid)->lbPrice->text(), QString("¥19.90"));
        QCOMPARE(tileOf(itemid)->lbProfit->text(), QString("佣金 ¥2.10"));
        setFigures(FakeCatalogue::of(fx.api)->recommended.first(), figure, figure);
        QVERIFY(refreshed(fx));
        QTRY_COMPARE(tileOf(itemid)->lbPrice->text(), shown.isEmpty() ? QString() : "¥" + shown);
        QCOMPARE(tileOf(itemid)->lbProfit->text(), unknown ? QString("佣金不详") : "佣金 ¥" + shown);
    }

    // The Taobao list's row shows no price; a plain one shows as sent. The list opened a second
    // time says the same.
    void taobaoRowShowsNoPrice_data() { OddFigures::addValueRows(); }
    void taobaoRowShowsNoPrice() {
        QFETCH(QJsonValue, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        DataBaseSimple::shareInstance()->cleanDB();
        // Every item alike, so the first row has them whatever the list's order.
        for (QJsonObject &item : FakeCatalogue::of(fx.api)->taobao) {
            item.insert("price", figure);
            item.insert("commission", "3.25");
            item.insert("commissionrate", "550");
        }
        ShownScreen ui;
        ui.show(new BaseViewController);
        // The second time the cached copy shows first, then the reply.
        for (int time = 1; time <= 2; ++time) {
            auto *list = ui.make<ALProductViewController>("ALProductViewController");
            QVERIFY(list);
            const int calls = fx.api.count("/dt/sys/item/bclist/v1");
            ui.nav->pushViewController(list, false);
            QVERIFY(TestWait::until(
                [&] {
                    return fx.api.count("/dt/sys/item/bclist/v1") > calls && !list->mArrData().isEmpty() &&
                           !list->alProductViewModel()->alProductListRequest()->sending();
                },
                10000));
            list->tbv()->scrollToRow({0, 0}, TableView::ScrollPosition::None, false);
            const auto row = [&] { return qobject_cast<ALProductCell *>(list->tbv()->cellForRow({0, 0})); };
            QTRY_VERIFY(row());
            QTRY_COMPARE(row()->lbPrice->text(), shown.isEmpty() ? QString() : "¥" + shown);
            QCOMPARE(row()->lbProfit->text(), QString("佣金率 5.50％"));
            ui.nav->popViewControllerAnimated(false);
        }
        ui.close();
    }
};

SF_TEST_MAIN(TestGoodsFigures)
#include "tst_goods_figures.moc"
