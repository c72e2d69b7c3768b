#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "framework/util/DecimalText.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "store/GoodsListRequest.h"
#include "store/KestrelhubViewController.h"
#include "store/KestrelhubViewModel.h"
#include "store/MyShopGoodsCell.h"
#include "store/MyShopHead.h"
#include "store/ShareGoodsViewController.h"
#include "support/ApiFixture.h"
#include "support/OddFigures.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

namespace {
const QString kList = QStringLiteral("/dt/shop/item/list/v1");
}

// The store tab and its goods share screen, in the app's frame against the local server, with
// a goods item whose price and commission the server sends as a text that may be no figure.
class TestStoreFigures : public QObject {
    Q_OBJECT

    ShownScreen ui;
    MainViewController *main = nullptr;
    KestrelhubViewController *store = nullptr;

    void openStoreTab() {
        main = ui.showFirst<MainViewController>();
        QVERIFY(main);
        main->setSelectedIndex(1);
        store = qobject_cast<KestrelhubViewController *>(main->rootOfTab(1));
        QVERIFY(store);
    }
    // Sets the first goods item's figures on the server.
    static void setFigures(ApiFixture &fx, const QString &itemid, const QJsonValue &price,
                           const QJsonValue &commission) {
        FakeStore::of(fx.api)->changes[fx.user->openid][itemid] = QJsonObject{
            {"couponprice", "0.00"}, {"price", price}, {"commission", commission}, {"status", "1"}};
    }
    // Page 1 asked again, as adding goods anywhere does, and its reply shown.
    bool reloaded(ApiFixture &fx) {
        const int lists = fx.api.count(kList);
        NotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addGoodsSuccess"));
        return TestWait::until([&] { return fx.api.count(kList) == lists + 1 && settled(); });
    }
    bool settled() const {
        return store->tableInit() && !store->kestrelhubViewModel()->goodsListRequest()->sending() &&
               firstRow() != nullptr;
    }
    MyShopGoodsCell *firstRow() const {
        return qobject_cast<MyShopGoodsCell *>(store->cellForRow(store->tableView(), IndexPath{0, 0}));
    }
    static QString plainText(const QLabel *label) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        Screen::setSize(QSize(375, 667));
        UserDefaults::standardUserDefaults()->setBool(true, "KSHTips");
        UserDefaults::standardUserDefaults()->setBool(true, "IndexTips");
        UserDefaults::standardUserDefaults()->setBool(true, "ShareGoodsTips");
    }
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        delete main;
        main = nullptr;
        UserInfo::clear();
    }

    // The row shows no price and "佣金:不详", the share screen no price, no commission and no
    // amount in its line; a plain figure shows as sent (rounded to the cent when finer), and a
    // commission that shows as zero is unknown on the row and on the share screen alike. A
    // reload that brings a plain figure and then the odd one again leaves the reused row without
    // a figure once more.
    void oddFiguresShowNoFigure_data() { OddFigures::addValueRows(); }
    void oddFiguresShowNoFigure() {
        QFETCH(QJsonValue, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        FakeStore::of(fx.api)->fillStore(fx.user->openid, 2);
        const QString itemid =
            FakeStore::of(fx.api)->goodsOf(fx.user->openid).first().value("itemid").toString();
        setFigures(fx, itemid, figure, figure);
        openStoreTab();
        QVERIFY(TestWait::until([&] { return fx.api.count(kList) >= 1 && settled(); }));
        const QString price = shown.isEmpty() ? QString() : "￥" + shown;
        const bool unknown = shown.isEmpty() || DecimalText::isZeroText(shown);
        const QString profit = unknown ? QString("佣金:不详") : "佣金:￥" + shown;
        QCOMPARE(firstRow()->lbPrice->text(), price);
        QCOMPARE(firstRow()->lbProfit->text(), profit);

        QTest::mouseClick(firstRow()->btnShare, Qt::LeftButton);
        NavigationController *nav = store->navigationController();
        QTRY_VERIFY(qobject_cast<ShareGoodsViewController *>(nav->topViewController()));
        auto *share = qobject_cast<ShareGoodsViewController *>(nav->topViewController());
        QTRY_VERIFY(share->priceLabel);
        QCOMPARE(share->priceLabel->text(), price);
        QCOMPARE(share->commissionLabel->text(), unknown ? QString() : price);
        QCOMPARE(plainText(share->shareLabel), unknown ? QString("分享给您的朋友购买，将赚取佣金！")
                                                       : "分享给您的朋友购买，将赚取￥" + shown + "的佣金！");
        // What goes out to the buyers names no price at all.
        QVERIFY(!share->goodsSmsBody().contains(QChar(0xFFE5)));
        QVERIFY(!share->goodsSmsBody().contains("0.00"));
        nav->popViewControllerAnimated(false);
        QTRY_COMPARE(nav->topViewController(), static_cast<ViewController *>(store));

        setFigures(fx, itemid, "9.90", "1.20");
        QVERIFY(reloaded(fx));
        QTRY_COMPARE(firstRow()->lbPrice->text(), QString("￥9.90"));
        QCOMPARE(firstRow()->lbProfit->text(), QString("佣金:￥1.20"));
        setFigures(fx, itemid, figure, figure);
        QVERIFY(reloaded(fx));
        QTRY_COMPARE(firstRow()->lbPrice->text(), price);
        QCOMPARE(firstRow()->lbProfit->text(), profit);
    }

    // The header's goods count: a total that is no whole count shows nothing, a plain one as
    // sent. A reload that brings a plain total and then the odd one again empties it once more.
    void oddGoodsTotalShowsNoCount_data() { OddFigures::addCountRows(); }
    void oddGoodsTotalShowsNoCount() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        FakeStore::of(fx.api)->fillStore(fx.user->openid, 2);
        QJsonArray goods;
        for (const QJsonObject &g : FakeStore::of(fx.api)->goodsOf(fx.user->openid))
            goods.append(g);
        const auto totalIs = [&](const QJsonValue &total) {
            fx.api.script(kList, FakeReply::ok({{"data", goods}, {"total", total}}));
        };
        totalIs(figure);
        openStoreTab();
        QVERIFY(TestWait::until([&] { return fx.api.count(kList) >= 1 && settled(); }));
        QLabel *count = store->kshHeadView()->lbNum;
        QCOMPARE(count->text(), shown);

        totalIs(2);
        QVERIFY(reloaded(fx));
        QTRY_COMPARE(count->text(), QString("2"));
        totalIs(figure);
        QVERIFY(reloaded(fx));
        QTRY_COMPARE(count->text(), shown);
    }
};

SF_TEST_MAIN(TestStoreFigures)
#include "tst_store_figures.moc"
