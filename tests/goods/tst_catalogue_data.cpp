/*
 * Drives the home, catalogue and favourites view models against a local fake API server and checks
 * what went out, what the models then hold and what the user gets to see. A test builds an
 * ApiFixture, signs in where needed, sends a request through the view model, waits for its outcome
 * and only then looks at recorded requests, cache, alert and counter. The server answers from its
 * own catalogue unless a test scripts a route, either as a standing answer or for one call. Cache,
 * user defaults, alerts, spinner and signed-in user are shared by all tests, so init and cleanup
 * reset them.
 */
#include <QSignalSpy>
#include <QTest>

#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/Action.h"
#include "framework/Openinfo.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/IndexRequest.h"
#include "goods/IndexViewModel.h"
#include "goods/MoreItemRequest.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductViewModel.h"
#include "goods/SortCodes.h"
#include "goods/taobao/ALCollectListRequest.h"
#include "goods/taobao/ALCollectListViewModel.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALProductListRequest.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"

// Lets a FakeReply travel as a test data column through addColumn and QFETCH. The macro has to
// stand at file scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// Empty when no alert is on screen, also if the last one has been dismissed but can still be
// reached. Tests compare with an empty string to say that nothing was shown.
QString alertText() {
    AlertView *alert = AlertView::lastAlert();
    return alert && alert->isShown() ? alert->message() : QString();
}
// A null list gives an empty result, so a comparison fails with a readable difference instead of a
// crash. The result is a copy of the names and stays valid when the list is replaced.
QStringList names(const CategoryArray *list) {
    QStringList out;
    if (list)
        for (const category *c : list->category())
            out << c->name();
    return out;
}
// Waits until the object cache has written what was handed to it.
void settleCache() {
    ObjectCache::sharedCache()->waitForPendingWork();
}
// Settles first, because the view models hand their lists to the cache and go on. Reading without
// the wait could still find the value from before.
QJsonValue cached(const QString &key) {
    settleCache();
    return ObjectCache::sharedCache()->objectForKeyBlocking(key);
}
} // namespace

// The catalogue's data against the local API server: the home data, the catalogue lists, the
// add-to-store steps both view models share, the Taobao list call and the favourites calls.
class TestCatalogueData : public QObject {
    Q_OBJECT

private slots:
    // Settling after the removal keeps a late clean-up from wiping what the test itself puts into
    // the cache. Removing addNum gives the add tests their absent counter.
    void init() {
        AlertView::dismissAll();
        ObjectCache::sharedCache()->removeAllObjects();
        settleCache();
        UserDefaults::standardUserDefaults()->removeObjectForKey("addNum");
    }
    // Runs after a failed check too, so a test that stops halfway leaves no alert and no signed-in
    // user to the next one.
    void cleanup() {
        AlertView::dismissAll();
        HUD::finished1();
        UserInfo::clear();
    }

    // The lists of this user come from the cache first; a reply then replaces them in order,
    // every assignment reported (two equal replies: two assignments), and is cached.
    void homeDataFromCacheThenReply_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void homeDataFromCacheThenReply() {
        QFETCH(bool, signedIn);
        ApiFixture fx;
        if (signedIn)
            fx.signIn();
        // With nobody signed in the prefix is the literal text (null), so the banner key is
        // "(null)_indexBanner". Signed-out users thus have a cache entry of their own, apart from
        // that of any account.
        const QString prefix = signedIn ? UserInfo::sharedInstance()->openinfo()->openid() : "(null)";
        QCOMPARE(UserInfo::cacheKey("indexBanner"), prefix + "_indexBanner");
        // The seeded values differ from what the server sends, so the checks can tell a cached
        // list from a fresh one. No goods are seeded, which is why the wait below asks for banners
        // and zones only.
        ObjectCache::sharedCache()->setObject(
            QJsonObject{
                {"bannerArray", QJsonArray{QJsonObject{{"imgsrc", "http://old/1.png"}, {"event", "link"}}}}},
            prefix + "_indexBanner");
        ObjectCache::sharedCache()->setObject(
            QJsonObject{{"zhuanquArray", QJsonArray{QJsonObject{{"title", "旧专区"}}}}},
            prefix + "_indexZhuanqu");
        // The entries must be in place before the view model exists, since it starts reading the
        // cache on its own without a request.
        settleCache();

        auto *vm = SceneModel::create<IndexViewModel>(this);
        QStringList order;
        // Each handler adds one word, so order records the sequence as well as the number of
        // assignments.
        connect(vm, &IndexViewModel::bannerArrayChanged, this, [&] { order << "banner"; });
        connect(vm, &IndexViewModel::zhuanquArrayChanged, this, [&] { order << "zhuanqu"; });
        connect(vm, &IndexViewModel::itemArrayChanged, this, [&] { order << "item"; });
        connect(vm->indexResponse(), &Response::successChanged, this, [&] { order << "response"; });
        QVERIFY(TestWait::until([&] { return vm->bannerArray() && vm->zhuanquArray(); }));
        QCOMPARE(vm->bannerArray()->bannerArray().first()->imgsrc(), "http://old/1.png");
        QCOMPARE(vm->zhuanquArray()->zhuanquArray().first()->title(), "旧专区");
        // The lists from the cache have raised the same signals; what follows is to count the
        // replies alone.
        order.clear();

        // The signed-out row gets a scripted reply cut from the same catalogue: first banner,
        // first zone and the first 20 recommended goods. That way the checks on 20 goods and the
        // zone title hold for both rows.
        if (!signedIn)
            fx.api.script("/dt/shop/indexNew/v2", [&fx](const FakeRequest &) {
                FakeCatalogue *cat = FakeCatalogue::of(fx.api);
                QJsonArray items;
                for (int i = 0; i < 20; ++i)
                    items.append(cat->recommended.at(i));
                return FakeReply::ok({{"bannerArray", QJsonArray{cat->banners.first()}},
                                      {"zhuanquArray", QJsonArray{cat->zones.first()}},
                                      {"itemArray", items},
                                      {"total", 80}});
            });
        for (int round = 0; round < 2; ++round) {
            vm->SEND_NO_CACHE_ACTION(vm->indexRequest());
            QVERIFY(ApiFixture::waitForOutcome(vm->indexRequest()));
        }
        // Each round adds four entries. Skipping an equal second reply would leave only four in
        // all. The response comes first, so whoever listens to a list can already read the
        // outcome.
        QCOMPARE(order, (QStringList{"response", "banner", "zhuanqu", "item", "response", "banner", "zhuanqu",
                                     "item"}));
        QVERIFY(vm->indexResponse()->success());
        QCOMPARE(vm->itemArray()->itemArray().size(), 20);
        QCOMPARE(vm->zhuanquArray()->zhuanquArray().first()->title(), "女装专区");

        const QJsonValue banners = cached(prefix + "_indexBanner");
        QCOMPARE(banners.toObject().value("bannerArray").toArray().first().toObject().value("event"), "link");
        QCOMPARE(cached(prefix + "_indexProductArray").toObject().value("itemArray").toArray().size(), 20);
        // An older title was seeded under this key, so finding the new one shows that the reply
        // has overwritten the cache entry.
        QCOMPARE(cached(prefix + "_indexZhuanqu")
                     .toObject()
                     .value("zhuanquArray")
                     .toArray()
                     .first()
                     .toObject()
                     .value("title"),
                 "女装专区");
        // The handlers hold the local order by reference and have the test object as their
        // context. Deleting the sender ends those connections before order goes out of scope.
        delete vm;
    }

    // A failed home call keeps every list and shows its text; code 1 shows nothing.
    void failedHomeCall_data() {
        // An invalid errorcode stands for a reply that carries no code at all: text that is not
        // JSON, or a dropped connection. The two refusals must show their own code.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QVariant>("errorcode");
        QTest::addColumn<bool>("alert");
        QTest::newRow("refused") << FakeReply::refuse(7, "系统繁忙") << QVariant(7) << true;
        QTest::newRow("ended sign-in") << FakeReply::refuse(1, "请先登录") << QVariant(1) << false;
        QTest::newRow("not JSON") << FakeReply::raw("<html>oops</html>") << QVariant() << true;
        QTest::newRow("dropped") << FakeReply::drop() << QVariant() << true;
    }
    void failedHomeCall() {
        QFETCH(FakeReply, reply);
        QFETCH(QVariant, errorcode);
        QFETCH(bool, alert);
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<IndexViewModel>(this);
        vm->SEND_NO_CACHE_ACTION(vm->indexRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->indexRequest()));
        QVERIFY(vm->indexResponse()->success());
        // Kept as pointers, so the checks at the end ask for the very same objects. A new list
        // with equal content would fail them.
        BannerArray *banners = vm->bannerArray();
        ItemArray *items = vm->itemArray();
        // A refusal first, so that a later transport failure must not keep its code.
        fx.api.scriptOnce("/dt/shop/indexNew/v2", FakeReply::refuse(9, "先前的失败"));
        vm->SEND_NO_CACHE_ACTION(vm->indexRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->indexRequest()));
        // Clears away whatever the first refusal has shown, so that alertText() below speaks of
        // the reply under test alone.
        AlertView::dismissAll();

        // A standing answer: the network layer may try a dropped GET once more.
        fx.api.script("/dt/shop/indexNew/v2", reply);
        vm->SEND_NO_CACHE_ACTION(vm->indexRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->indexRequest()));
        QVERIFY(!vm->indexResponse()->success());
        QVERIFY(!vm->success());
        // The refusal before left code 9. A reply with a code must now show 7 or 1, and one
        // without must leave the field invalid; a kept 9 fails either way.
        if (errorcode.isValid())
            QCOMPARE(vm->errorcode().toInt(), errorcode.toInt());
        else
            QVERIFY(!vm->errorcode().isValid());
        QCOMPARE(vm->msg(), vm->indexRequest()->discription());
        QVERIFY(!vm->msg().isEmpty());
        // For code 1 the text is still filled in, as checked above, and only the alert is held
        // back.
        QCOMPARE(alertText(), alert ? vm->msg() : QString());
        QCOMPARE(vm->bannerArray(), banners);
        QCOMPARE(vm->itemArray(), items);
        delete vm;
    }

    // Page 2 goes out with `pagesize` 20 and no `sortfield`; 0 sends nothing; a failed page is
    // silent and keeps the goods.
    void recommendedPages() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<IndexViewModel>(this);
        // Both calls come before the real one, so the count of 1 below proves that neither 0 nor
        // an invalid value caused a request.
        vm->loadMoreItemPage(0);
        vm->loadMoreItemPage(QVariant());
        vm->loadMoreItemPage(2);
        QVERIFY(ApiFixture::waitForOutcome(vm->moreItemRequest()));
        QCOMPARE(fx.api.count("/dt/shop/recommend/item/list/v1"), 1);
        const FakeRequest got = fx.api.lastRequest("/dt/shop/recommend/item/list/v1");
        QCOMPARE(got.field("pageindex"), "2");
        QCOMPARE(got.field("pagesize"), "20");
        QVERIFY(!got.has("sortfield"));
        QCOMPARE(vm->moreItemPage(), 2);
        const QList<QJsonObject> &rec = FakeCatalogue::of(fx.api)->recommended;
        // Pages start at 1 and hold 20 goods, so page 2 begins at index (2 - 1) * 20 = 20 of the
        // recommended list.
        QCOMPARE(vm->moreItemArray()->data().first()->itemid(), rec.at(20).value("itemid").toString());
        QCOMPARE(cached(UserInfo::cacheKey("indexMoreItemArray")).toObject().value("data").toArray().size(),
                 20);

        ProductArray *page2 = vm->moreItemArray();
        fx.api.scriptOnce("/dt/shop/recommend/item/list/v1", FakeReply::refuse(5, "稍后再试"));
        vm->loadMoreItemPage(3);
        QVERIFY(ApiFixture::waitForOutcome(vm->moreItemRequest()));
        QCOMPARE(vm->moreItemArray(), page2);
        // The page number moves only with a successful reply. Page 3 was asked for and refused, so
        // it still names the page whose goods are held.
        QCOMPARE(vm->moreItemPage(), 2);
        QCOMPARE(vm->moreItemResponse()->msg(), "稍后再试");
        QCOMPARE(alertText(), QString());
        delete vm;
    }

    // The lists of the first reply only are taken and kept; "true" goes out on every call; a
    // later view model starts from the kept lists, with no entry marked.
    void catalogueListsFromTheFirstReply() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<ProductViewModel>(this);
        QStringList order;
        connect(vm, &ProductViewModel::categoryArrayChanged, this, [&] { order << "category"; });
        connect(vm, &ProductViewModel::productArrayChanged, this, [&] { order << "product"; });
        vm->productListRequest()->setPageindex(1);
        vm->SEND_NO_CACHE_ACTION(vm->productListRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->productListRequest()));
        QCOMPARE(order, (QStringList{"category", "product"}));
        QCOMPARE(vm->categoryArray()->category().size(), 12);
        QCOMPARE(vm->advarrayArray()->advarray().size(), 4);
        QCOMPARE(vm->hotAdv()->id(), "tmall");
        QCOMPARE(vm->defaultcategory().value("name"), "全部");
        // 1 in the model that took its lists from a reply; the later model, filled from the cache,
        // is expected to have 0.
        QCOMPARE(vm->loadcategory(), 1);
        QCOMPARE(vm->productArray()->data().size(), 20);
        QCOMPARE(vm->productArray()->total().toInt(), 240);
        // The names are copied out as text, so they can be compared after the second reply.
        const QStringList firstNames = names(vm->categoryArray());

        // A second reply with other lists: the lists stay, the page and the default platform follow.
        vm->categoryArray()->category().first()->setIsSel(true);
        // Every field differs from the first reply: one category instead of 12, no platforms, no
        // goods and another default platform. Each check below therefore shows whether that field
        // was taken over.
        fx.api.scriptOnce(
            "/dt/sys/item/list/v1",
            FakeReply::ok({{"data", QJsonArray{}},
                           {"total", 0},
                           {"category", QJsonArray{QJsonObject{{"id", "99"}, {"name", "别的"}}}},
                           {"advarray", QJsonArray{}},
                           {"hotAdv", QJsonObject{{"id", "jd"}, {"name", "京东"}}}}));
        vm->productListRequest()->setSortfield("volume");
        vm->SEND_NO_CACHE_ACTION(vm->productListRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->productListRequest()));
        QCOMPARE(names(vm->categoryArray()), firstNames);
        QCOMPARE(vm->productArray()->data().size(), 0);
        QCOMPARE(vm->hotAdv()->id(), "jd");
        for (const FakeRequest &r : fx.api.requestsTo("/dt/sys/item/list/v1"))
            QCOMPARE(r.field("loadcategory"), "true");

        // These keys carry no user prefix, unlike those of the home lists, so the kept catalogue
        // lists are the same for whoever is signed in.
        QCOMPARE(cached("categoryArray").toObject().value("category").toArray().size(), 12);
        QCOMPARE(cached("hotAdv").toObject().value("id"), "jd");
        auto *later = SceneModel::create<ProductViewModel>(this);
        // The cached lists arrive after construction, each on its own, so the test waits for both
        // before reading them.
        QVERIFY(TestWait::until([&] { return later->categoryArray() && later->hotAdv(); }));
        QCOMPARE(names(later->categoryArray()), firstNames);
        // The first entry was marked in the other model's live list. The mark is a choice made on
        // screen and must not travel through the cache to a new model.
        QVERIFY(!later->categoryArray()->category().first()->isSel());
        QCOMPARE(later->advarrayArray()->advarray().size(), 4);
        QCOMPARE(later->defaultcategory().value("name"), "全部");
        QCOMPARE(later->loadcategory(), 0);
        delete later;
        delete vm;
    }

    // The server filters and sorts; a failed list call fills the response and shows nothing.
    void catalogueQueriesAndFailure() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<ProductViewModel>(this);
        ProductListRequest *call = vm->productListRequest();
        call->setPageindex(1);
        call->setCategoryid("5");
        // Code 2 stands for priceasc, which is why the loop below expects rising prices.
        call->setSortfield(SortCodes::sortfieldForCode(2));
        vm->SEND_NO_CACHE_ACTION(call);
        QVERIFY(ApiFixture::waitForOutcome(call));
        // The whole catalogue counts 240 goods, so 20 shows that the category reached the server.
        QCOMPARE(vm->productArray()->total().toInt(), 20);
        double last = 0;
        for (const Product *p : vm->productArray()->data()) {
            // Goods are ordered by the price the user sees: the coupon price if it is above 0,
            // else the plain price. With a price of 30 and a coupon price of 0 the item counts as
            // 30. Equal neighbours are allowed.
            const double shown = (p->couponprice().toDouble() > 0 ? p->couponprice() : p->price()).toDouble();
            QVERIFY(shown >= last);
            last = shown;
        }
        ProductArray *page = vm->productArray();
        fx.api.scriptOnce("/dt/sys/item/list/v1", FakeReply::refuse(2, "参数错误"));
        vm->SEND_NO_CACHE_ACTION(call);
        QVERIFY(ApiFixture::waitForOutcome(call));
        QVERIFY(!vm->productListResponse()->success());
        QCOMPARE(vm->msg(), "参数错误");
        QCOMPARE(vm->productArray(), page);
        // The text is in msg, but no alert appears, unlike a failed home call with the same kind
        // of refusal.
        QCOMPARE(alertText(), QString());
        delete vm;
    }

    // A code is the position in the list, 0 to 5. Any other code, tested just outside on both
    // sides and at 10, gives a null string and no fallback to default.
    void sortCodes() {
        const QStringList expected{"default", "new", "priceasc", "pricedesc", "volume", "commrate"};
        for (int code = 0; code < 6; ++code)
            QCOMPARE(SortCodes::sortfieldForCode(code), expected.at(code));
        QVERIFY(SortCodes::sortfieldForCode(-1).isNull());
        QVERIFY(SortCodes::sortfieldForCode(6).isNull());
        QVERIFY(SortCodes::sortfieldForCode(10).isNull());
    }

    // The add steps, the same for both view models.
    void addSteps_data() {
        QTest::addColumn<bool>("home");
        QTest::addColumn<QVariant>("addNumBefore");
        QTest::addColumn<QString>("itemid");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("addNumAfter");
        // Seven cases for each of the two view models, 14 rows. The counter rises by one per
        // successful add and stops at 99. An id of 0 or without a number is not sent, while a
        // number behind a blank is.
        for (bool home : {true, false}) {
            const char *vm = home ? "home" : "catalogue";
            QTest::addRow("%s: absent -> 1", vm) << home << QVariant() << "12" << true << 1;
            QTest::addRow("%s: 98 -> 99", vm) << home << QVariant(98) << "12" << true << 99;
            QTest::addRow("%s: 99 stays", vm) << home << QVariant(99) << "12" << true << 99;
            QTest::addRow("%s: id 0", vm) << home << QVariant(3) << "0" << false << 3;
            QTest::addRow("%s: id abc", vm) << home << QVariant(3) << "abc" << false << 3;
            QTest::addRow("%s: id empty", vm) << home << QVariant(3) << "" << false << 3;
            QTest::addRow("%s: id ' 7'", vm) << home << QVariant(3) << " 7" << true << 3;
        }
    }
    void addSteps() {
        QFETCH(bool, home);
        QFETCH(QVariant, addNumBefore);
        QFETCH(QString, itemid);
        QFETCH(bool, sent);
        QFETCH(int, addNumAfter);
        ApiFixture fx;
        fx.signIn();
        // Without a value the key stays absent, as init left it, which differs from a stored 0.
        if (addNumBefore.isValid())
            UserDefaults::standardUserDefaults()->setInteger(addNumBefore.toInt(), "addNum");
        // The cast on the first branch gives both branches of the conditional a common type.
        BaseViewModel *vm = home ? static_cast<BaseViewModel *>(SceneModel::create<IndexViewModel>(this))
                                 : SceneModel::create<ProductViewModel>(this);
        GoodsAddSteps *add = home ? static_cast<IndexViewModel *>(vm)->goodsAddSteps()
                                  : static_cast<ProductViewModel *>(vm)->goodsAddSteps();
        // Looked up by its text at run time, because vm is held by its base type here. Both view
        // models need a signal with exactly this signature, or the spy stays empty.
        QSignalSpy finished(vm, SIGNAL(goodsAddFinished(QString, bool)));
        int posted = 0;
        NotificationCenter::defaultCenter()->addObserver(this, "addProductSuccess",
                                                         [&](const Notification &) { ++posted; });

        add->add(itemid);
        // Where nothing should go out, a probe add behind it shows that nothing did.
        if (!sent)
            add->add("30");
        QVERIFY(TestWait::until([&] { return finished.size() == 1; }));
        QCOMPARE(fx.api.count("/dt/shop/item/add/v1"), 1);
        QCOMPARE(fx.api.lastRequest("/dt/shop/item/add/v1").field("itemid"), sent ? itemid : QString("30"));
        QCOMPARE(finished.first().at(0).toString(), sent ? itemid : QString("30"));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        // " 7" goes out as it stands, and the server does not know that item: no count.
        const bool counted = itemid == "12";
        // In the rows that send nothing the probe is counted instead, so a counter of 3 ends at 4.
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"),
                 sent ? addNumAfter : addNumAfter + 1);
        // Reads as (counted or not sent) ? 1 : 0. The probe posts one notification as well, and so
        // does an add at 99, though the counter stands still. The unknown " 7" posts none.
        QCOMPARE(posted, counted || !sent ? 1 : 0);
        // The observer writes to the local posted, so it has to go before the function returns.
        NotificationCenter::defaultCenter()->removeObserver(this);
        delete vm;
    }

    // Two adds of different items both reach the server and each outcome names its item; a
    // refused add names its item too and leaves the counter.
    void addsOfDifferentItemsAreEachTheirOwn() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<IndexViewModel>(this);
        QSignalSpy finished(vm, &IndexViewModel::goodsAddFinished);
        // A scripted route replaces the server's own handling, so this answer has to put the item
        // into the store itself for the check on storeOf below to find it.
        fx.api.script("/dt/shop/item/add/v1", [&fx](const FakeRequest &r) {
            if (r.field("itemid") == "999")
                return FakeReply::refuse(2, "商品不存在或已下架");
            FakeCatalogue::of(fx.api)->storeOf(r.openid).insert(r.field("itemid"));
            // The first add answers late, so that the second starts while it runs.
            return r.field("itemid") == "12" ? FakeReply::ok().after(300) : FakeReply::ok();
        });
        vm->goodsAddSteps()->add("12");
        vm->goodsAddSteps()->add("13");
        vm->goodsAddSteps()->add("999");
        QVERIFY(TestWait::until([&] { return finished.size() == 3; }));
        QHash<QString, bool> outcome;
        // Stored by item id because the outcomes do not arrive in the order of the calls: the
        // answer for 12 is held back by 300 ms.
        for (const QList<QVariant> &args : finished)
            outcome.insert(args.at(0).toString(), args.at(1).toBool());
        QCOMPARE(outcome, (QHash<QString, bool>{{"12", true}, {"13", true}, {"999", false}}));
        QCOMPARE(FakeCatalogue::of(fx.api)->storeOf(fx.user->openid), (QSet<QString>{"12", "13"}));
        // From an absent counter, two successful adds give 2. The refused 999 adds nothing and, as
        // the next check says, raises no alert.
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 2);
        QCOMPARE(alertText(), QString());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        delete vm;
    }

    // A fresh Taobao list call and one with fields set to nothing.
    void taobaoListQuery() {
        ApiFixture fx;
        fx.signIn();
        // Sent through a bare Action with no view model, so only the defaults of the call itself
        // show up in the query.
        auto *call = Request::create<ALProductListRequest>(this);
        auto *action = Action::create(this);
        action->Send(call);
        QVERIFY(ApiFixture::waitForOutcome(call));
        FakeRequest got = fx.api.lastRequest("/dt/sys/item/bclist/v1");
        QCOMPARE(got.field("pagesize"), "20");
        QCOMPARE(got.field("loadcategory"), "true");
        QCOMPARE(got.field("sortfield"), "default");
        // Fields that were never set are left out of the query altogether, not sent with an empty
        // value.
        for (const char *unset : {"pageindex", "categoryid", "advuid", "keyword", "searchflag"})
            QVERIFY2(!got.has(unset), unset);
        QCOMPARE(call->output().value("data").toArray().size(), 20);
        QCOMPARE(call->output().value("ALhotAdv").toObject().value("id"), "taobao");

        call->setSearchflag("2");
        call->setKeyword("淘宝");
        call->setPageindex(2);
        action->Send(call);
        QVERIFY(ApiFixture::waitForOutcome(call));
        got = fx.api.lastRequest("/dt/sys/item/bclist/v1");
        QCOMPARE(got.field("searchflag"), "2");
        QCOMPARE(got.field("keyword"), "淘宝");
        QCOMPARE(got.field("pageindex"), "2");
        // A null string or an invalid variant takes a field out again, even one that had a
        // default, as sortfield and loadcategory did.
        call->setSortfield(QString());
        call->setLoadcategory(QString());
        call->setPageindex(QVariant());
        action->Send(call);
        QVERIFY(ApiFixture::waitForOutcome(call));
        got = fx.api.lastRequest("/dt/sys/item/bclist/v1");
        QVERIFY(!got.has("sortfield"));
        QVERIFY(!got.has("loadcategory"));
        QVERIFY(!got.has("pageindex"));
        // The query no longer asked for the categories, so the output has none.
        QVERIFY(!call->output().contains("category"));
    }

    // Collecting fills the call from the item, field by field, and every present id sends.
    void collectAndCancel() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<ALCollectListViewModel>(this);
        QSignalSpy collected(vm, &ALCollectListViewModel::collectFinished);
        QSignalSpy cancelled(vm, &ALCollectListViewModel::delCollectFinished);
        Product *item =
            Model::initModelFromDictionary<Product>(FakeCatalogue::of(fx.api)->taobao.at(2), this);
        // Set apart from advdesc on purpose: the check below then shows that the advertisename
        // sent is taken from the item's advdesc, not from its field of the same name.
        item->setAdvertisename("别的名字");

        // No openiid: everything else is filled, nothing goes out (the probe behind it shows that).
        Product *bare =
            Model::initModelFromDictionary<Product>(QJsonObject{{"itemid", "5"}, {"title", "无号"}}, this);
        vm->alGoodsCollectRequest()->loadData(bare);
        QCOMPARE(vm->alGoodsCollectRequest()->title(), "无号");
        // loadData copies the fields and, with an openiid present, sends the call at once; no
        // separate send is needed.
        vm->alGoodsCollectRequest()->loadData(item);
        // A second tap while the item's call runs sends nothing; once it has ended, it sends again.
        vm->alGoodsCollectRequest()->loadData(item);
        QVERIFY(TestWait::until([&] { return collected.size() == 1; }));
        QCOMPARE(fx.api.count("/dt/sys/item/addbccollect/v1"), 1);
        vm->alGoodsCollectRequest()->loadData(item);
        QVERIFY(TestWait::until([&] { return collected.size() == 2; }));
        QCOMPARE(fx.api.count("/dt/sys/item/addbccollect/v1"), 2);
        const FakeRequest got = fx.api.lastRequest("/dt/sys/item/addbccollect/v1");
        QCOMPARE(got.field("openiid"), "AL0003");
        QCOMPARE(got.field("itemid"), item->itemid());
        QCOMPARE(got.field("advertisename"), item->advdesc());
        QCOMPARE(got.field("advdesc"), item->advdesc());
        QCOMPARE(got.field("commission"), item->commission());
        QCOMPARE(got.field("picurl"), item->imageurl());
        QCOMPARE(got.field("price"), item->price());
        QCOMPARE(got.field("title"), item->title());
        QCOMPARE(got.field("siteid"), UserInfo::sharedInstance()->site()->siteid());
        QCOMPARE(collected.first().at(0).toString(), "AL0003");
        QVERIFY(vm->alGoodsCollectResponse()->success());

        // The item was collected twice, yet the list holds it once, so collecting again is
        // harmless on the server's side.
        vm->SEND_NO_CACHE_ACTION(vm->alCollectListRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->alCollectListRequest()));
        QCOMPARE(vm->productArray()->data().size(), 1);
        QVERIFY(vm->productArray()->data().first()->collected());

        // A failed cancel: no alert, the spinner gone, the item named.
        fx.api.scriptOnce("/dt/sys/item/cancelbccollect/v1", FakeReply::refuse(3, "取消失败"));
        // Setting the id is what sends the cancel call. There is no further step.
        vm->alDelCollectRequest()->setOpeniid("AL0003");
        QVERIFY(TestWait::until([&] { return cancelled.size() == 1; }));
        QCOMPARE(cancelled.first(), (QList<QVariant>{"AL0003", false}));
        QCOMPARE(vm->msg(), "取消失败");
        QCOMPARE(alertText(), QString());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        // Clearing the id makes the next set a change of value again. The clearing itself sends
        // nothing, as the count of 2 shows: one refused cancel and one that went through.
        vm->alDelCollectRequest()->setOpeniid("");
        vm->alDelCollectRequest()->setOpeniid("AL0003");
        QVERIFY(TestWait::until([&] { return cancelled.size() == 2; }));
        QCOMPARE(fx.api.count("/dt/sys/item/cancelbccollect/v1"), 2);
        // The scripted refusal was used up by the first cancel, so the second reached the server's
        // own handling and emptied the favourites.
        QVERIFY(FakeCatalogue::of(fx.api)->collectedOf(fx.user->openid).isEmpty());
        delete vm;
    }
};

SF_TEST_MAIN(TestCatalogueData)
#include "tst_catalogue_data.moc"
