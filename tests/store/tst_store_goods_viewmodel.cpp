/*
 * Drives the store's list, delete and edit calls through their view models and checks both ends of
 * each call: the request that reached the local server and what the model holds afterwards. A test
 * builds an ApiFixture, signs in, sets request fields or calls loadPage or deleteGoods, waits for
 * the outcome, and only then reads the server's last request or call count beside the model's
 * response. The object cache and the signed-in user are shared by the tests, so both are emptied
 * between rows.
 */
#include <QTest>

#include "fakeapi/routes/GoodsRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/store/ObjectCache.h"
#include "platform/ui/AlertView.h"
#include "store/GoodsArray.h"
#include "store/GoodsEditRequest.h"
#include "store/GoodsEditViewModel.h"
#include "store/GoodsListRequest.h"
#include "store/KestrelhubViewModel.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

// The store goods view model and the goods edit call against the local server.
class TestStoreGoodsViewModel : public QObject {
    Q_OBJECT

    static QJsonValue cached() {
        // Pending cache work is finished first, so a page that the view model has just handed over
        // is found by the read that follows.
        ObjectCache::sharedCache()->waitForPendingWork();
        return ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("goodsArray"));
    }

private slots:
    // The rows that expect nothing kept depend on an empty cache: a page left by an earlier row
    // would read as an object. The removal is waited for, so it cannot run into the next row's
    // writes.
    void cleanup() {
        AlertView::dismissAll();
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
        UserInfo::clear();
    }

    // keyword x sort x page -> the query sent and whether the page was kept.
    void listQueries_data() {
        QTest::addColumn<QString>("keyword"); // "-" for none
        QTest::addColumn<QString>("sort");    // "-" for none
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("kept");
        // A page is kept only when it is page 1 and no keyword was set; the sort makes no
        // difference. So "new" on page 1 is kept, while "pricedesc" on page 2 is not.
        QTest::newRow("first page") << "-"
                                    << "-" << 1 << true;
        QTest::newRow("second page") << "-"
                                     << "-" << 2 << false;
        QTest::newRow("new, first") << "-"
                                    << "new" << 1 << true;
        QTest::newRow("price up, first") << "-"
                                         << "priceasc" << 1 << true;
        QTest::newRow("price down, second") << "-"
                                            << "pricedesc" << 2 << false;
        // An empty keyword is still a keyword: the field goes out, though empty, and the page is
        // not kept. The "new, first" row differs from this one only in setting no keyword, and it
        // is kept.
        QTest::newRow("empty keyword") << ""
                                       << "new" << 1 << false;
        QTest::newRow("keyword") << "精选"
                                 << "-" << 1 << false;
    }
    void listQueries() {
        QFETCH(QString, keyword);
        QFETCH(QString, sort);
        QFETCH(int, page);
        QFETCH(bool, kept);
        ApiFixture fx;
        fx.signIn();
        // With 20 goods to a page, 30 leave 10 for page 2, so both pages have goods to show.
        FakeStore::of(fx.api)->fillStore(fx.user->openid, 30);
        // The test object lives through all the rows, so each row deletes its own view model at
        // the end.
        auto *vm = SceneModel::create<KestrelhubViewModel>(this);
        GoodsListRequest *request = vm->goodsListRequest();
        // "-" skips the setter altogether. A null text is turned into an empty one, so that the
        // row still sets a keyword.
        if (keyword != "-")
            request->setKeyword(keyword.isNull() ? QStringLiteral("") : keyword);
        if (sort != "-")
            request->setSortfield(sort);
        vm->loadPage(page);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(vm->goodsListResponse()->success());
        const FakeRequest got = fx.api.lastRequest("/dt/shop/item/list/v1");
        QCOMPARE(got.has("keyword"), keyword != "-");
        if (keyword != "-")
            QCOMPARE(got.field("keyword"), keyword);
        QCOMPARE(got.has("sortfield"), sort != "-");
        QCOMPARE(got.field("pageindex"), QString::number(page));
        QCOMPARE(got.field("pagesize"), QString("20"));
        QVERIFY(vm->goodsArray());
        // A missing entry reads as a value that is no object, so one comparison covers both the
        // kept and the unkept rows.
        QCOMPARE(cached().isObject(), kept);
        if (kept)
            QCOMPARE(cached().toObject().value("data").toArray().size(), vm->goodsArray()->data().size());
        delete vm;
    }

    // Every setting above 0 sends, also a repeated one; 0, none or nobody signed in sends nothing.
    void whatSends() {
        ApiFixture fx;
        auto *vm = SceneModel::create<KestrelhubViewModel>(this);
        // None of these three calls may send: the first has no user, the second asks for page 0
        // and the third passes an invalid QVariant, which is no page at all.
        vm->loadPage(1); // signed out
        fx.signIn();
        vm->loadPage(0);
        vm->loadPage(QVariant());
        QCOMPARE(fx.api.count("/dt/shop/item/list/v1"), 0);
        QVERIFY(!vm->goodsArray());
        // The page is 1 both times, so the second call shows that an unchanged value is not
        // skipped. Each round waits for its outcome before the next one starts.
        for (int i = 0; i < 2; ++i) {
            vm->loadPage(1);
            QVERIFY(ApiFixture::waitForOutcome(vm->goodsListRequest()));
        }
        QCOMPARE(fx.api.count("/dt/shop/item/list/v1"), 2);
        // A failed page shows nothing and keeps the last good page.
        GoodsArray *last = vm->goodsArray();
        // Only the next call is refused. The pointer taken before it is compared afterwards, so
        // the model must hold the very same array and not an equal copy.
        fx.api.scriptOnce("/dt/shop/item/list/v1", FakeReply::refuse(2, "服务器忙"));
        vm->loadPage(2);
        QVERIFY(ApiFixture::waitForOutcome(vm->goodsListRequest()));
        QVERIFY(!vm->goodsListResponse()->success());
        QCOMPARE(vm->goodsArray(), last);
        QVERIFY(!AlertView::lastAlert() || !AlertView::lastAlert()->isShown());
        delete vm;
    }

    // Sorted by the price shown; filtered by title; the store's own goods, newest first.
    void serverOrder() {
        ApiFixture fx;
        fx.signIn();
        // Goods 5 goes into the store and is listed before 3 is added, so 3 is the newer one and
        // must lead the second reply.
        FakeCatalogue::of(fx.api)->storeOf(fx.user->openid).insert("5");
        auto *vm = SceneModel::create<KestrelhubViewModel>(this);
        vm->loadPage(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->goodsListRequest()));
        FakeCatalogue::of(fx.api)->storeOf(fx.user->openid).insert("3");
        vm->loadPage(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->goodsListRequest()));
        QCOMPARE(vm->goodsArray()->data().size(), 2);
        QCOMPARE(vm->goodsArray()->data().first()->itemid(), QString("3"));
        QCOMPARE(vm->goodsArray()->data().first()->status(), QString("1"));
        QCOMPARE(vm->goodsArray()->total().toInt(), 2);
        delete vm;
    }

    // Any id that is not blank is deleted; a failure shows its message and keeps the goods.
    void deletes_data() {
        // The id is a QVariant so that "absent" can be told from "empty": an invalid one becomes a
        // null QString, and deleteGoods must turn down both.
        QTest::addColumn<QVariant>("itemid");
        QTest::addColumn<bool>("sent");
        QTest::newRow("digits") << QVariant(QStringLiteral("12")) << true;
        QTest::newRow("a letter first") << QVariant(QStringLiteral("a1")) << true;
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void deletes() {
        QFETCH(QVariant, itemid);
        QFETCH(bool, sent);
        ApiFixture fx;
        fx.signIn();
        FakeStore::of(fx.api)->fillStore(fx.user->openid, 12);
        // "a1" is answered with success without touching the store, as that row only checks that
        // such an id is sent. Other ids are really removed, and refused when the store has no such
        // goods.
        fx.api.script("/dt/shop/item/delete/v1", [&fx](const FakeRequest &r) {
            if (r.field("itemid") == "a1")
                return FakeReply::ok();
            return FakeStore::of(fx.api)->removeGoods(r.openid, r.field("itemid"))
                       ? FakeReply::ok()
                       : FakeReply::refuse(2, "商品不存在");
        });
        auto *vm = SceneModel::create<KestrelhubViewModel>(this);
        QStringList deleted;
        connect(vm, &KestrelhubViewModel::goodsDeleted, this, [&](const QString &id) { deleted << id; });
        // The return value says whether a call went out, not whether the goods are gone; success
        // is told later by goodsDeleted, which carries the id.
        QCOMPARE(vm->deleteGoods(itemid.toString()), sent);
        if (sent)
            QTRY_COMPARE(deleted, QStringList{itemid.toString()});
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/shop/item/delete/v1"), sent ? 1 : 0);
        if (sent)
            QVERIFY(vm->goodsDelResponse()->success());
        // An unknown id: refused, with the server's text.
        QVERIFY(vm->deleteGoods(QStringLiteral("999")));
        // 999 lies outside the 12 goods, yet deleteGoods returned true because the call was sent.
        // The refusal comes with the reply, so the alert is polled for.
        QTRY_VERIFY(AlertView::lastAlert() && AlertView::lastAlert()->isShown());
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("商品不存在"));
        QVERIFY(!vm->goodsDelResponse()->success());
        delete vm;
    }

    // The edit sends the title as typed and an empty description; the server keeps both.
    void goodsEdit() {
        ApiFixture fx;
        fx.signIn();
        FakeStore::of(fx.api)->fillStore(fx.user->openid, 3);
        auto *vm = SceneModel::create<GoodsEditViewModel>(this);
        GoodsEditRequest *request = vm->goodsEditRequest();
        request->setItemid("2");
        request->setTitle(" a ");
        request->setDescription("");
        // The request object keeps its fields between sends, so the second send below repeats the
        // id and the description and differs only in the title.
        vm->SEND_NO_CACHE_ACTION(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(vm->goodsEditResponse()->success());
        const FakeRequest got = fx.api.lastRequest("/dt/shop/item/modify/v1");
        QCOMPARE(got.field("title"), QString(" a "));
        // An empty description must still be present as a field and not be dropped from the
        // request.
        QVERIFY(got.has("description"));
        const QList<QJsonObject> goods = FakeStore::of(fx.api)->goodsOf(fx.user->openid);
        auto edited = std::find_if(goods.cbegin(), goods.cend(),
                                   [](const QJsonObject &g) { return g.value("itemid") == "2"; });
        QCOMPARE(edited->value("title").toString(), QString(" a "));
        // Spaces around a letter are kept as they are, but a title of nothing except spaces fails
        // with a message.
        request->setTitle("  ");
        vm->SEND_NO_CACHE_ACTION(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(!vm->goodsEditResponse()->success());
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("请输入商品标题"));
        delete vm;
    }
};

SF_TEST_MAIN(TestStoreGoodsViewModel)
#include "tst_store_goods_viewmodel.moc"
