#include <QSignalSpy>
#include <QTest>

#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/ItemCall.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductViewModel.h"
#include "platform/store/ObjectCache.h"
#include "platform/ui/AlertView.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"

Q_DECLARE_METATYPE(FakeReply)

namespace {
const QString kList = QStringLiteral("/dt/sys/item/bclist/v1");
const QString kCollect = QStringLiteral("/dt/sys/item/addbccollect/v1");

QJsonValue cached(const QString &key) {
    ObjectCache::sharedCache()->waitForPendingWork();
    return ObjectCache::sharedCache()->objectForKeyBlocking(key);
}
QStringList ids(const QList<Product *> &goods) {
    QStringList out;
    for (const Product *p : goods)
        out << p->openiid();
    return out;
}
} // namespace

// The Taobao goods list model against the local API server: when the list call goes out, what
// it asks for, what a reply fills and caches, paging after a failure, and the collect calls.
class TestTaobaoGoodsModel : public QObject {
    Q_OBJECT

    ApiFixture *m_fx = nullptr;

    ALProductViewModel *makeViewModel() { return SceneModel::create<ALProductViewModel>(this); }

private slots:
    void init() {
        AlertView::dismissAll();
        m_fx = new ApiFixture;
        m_fx->signIn();
    }
    void cleanup() {
        delete m_fx;
        m_fx = nullptr;
        HUD::finished1();
        UserInfo::clear();
    }

    // Only a page above 0 sends, every setting of it (an equal page too); in search mode only
    // with a keyword, the empty text being one.
    void whenTheListCallGoesOut_data() {
        QTest::addColumn<bool>("search");
        QTest::addColumn<QVariant>("keyword"); // invalid: unset
        QTest::addColumn<QVariantList>("pages");
        QTest::addColumn<int>("sent");
        const QVariantList once{1}, twice{1, 1};
        QTest::newRow("list, no page") << false << QVariant() << QVariantList{} << 0;
        QTest::newRow("list, page 0") << false << QVariant() << QVariantList{0} << 0;
        QTest::newRow("list, page 1") << false << QVariant() << once << 1;
        QTest::newRow("list, page 1 again") << false << QVariant() << twice << 2;
        QTest::newRow("list, page \"2\" as text") << false << QVariant() << QVariantList{"2"} << 1;
        QTest::newRow("list, page -1") << false << QVariant() << QVariantList{-1} << 0;
        QTest::newRow("list, page none after 1") << false << QVariant() << QVariantList{1, QVariant()} << 1;
        QTest::newRow("search, unset keyword, page 1") << true << QVariant() << twice << 0;
        QTest::newRow("search, empty keyword, page 1") << true << QVariant(QString("")) << once << 1;
        QTest::newRow("search, empty keyword, page 0")
            << true << QVariant(QString("")) << QVariantList{0} << 0;
        QTest::newRow("search, keyword, no page") << true << QVariant("x") << QVariantList{} << 0;
        QTest::newRow("search, keyword, page 1 again") << true << QVariant("x") << twice << 2;
        QTest::newRow("list, keyword, page 1") << false << QVariant("x") << once << 1;
    }
    void whenTheListCallGoesOut() {
        QFETCH(bool, search);
        QFETCH(QVariant, keyword);
        QFETCH(QVariantList, pages);
        QFETCH(int, sent);
        ALProductViewModel *vm = makeViewModel();
        vm->setSearch(search);
        vm->alProductListRequest()->setSearchflag(search ? "1" : "2");
        vm->alProductListRequest()->setKeyword(keyword.isValid() ? keyword.toString() : QString());
        for (const QVariant &page : pages) {
            vm->alProductListRequest()->setPageindex(page);
            // One after the other: a page set while its twin runs would abort that one.
            if (sent > 0 && ItemCall::integerValue(page.toString()) > 0)
                QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        }
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), sent);
        if (sent > 0) {
            const FakeRequest got = m_fx->api.lastRequest(kList);
            QCOMPARE(got.field("searchflag"), search ? "1" : "2");
            QCOMPARE(got.has("keyword"), keyword.isValid());
        }
    }

    // The search screen's order: no keyword, nothing; a keyword set, the next page sends.
    void searchModeSendsOnceAKeywordIsSet() {
        ALProductViewModel *vm = makeViewModel();
        vm->setSearch(true);
        vm->alProductListRequest()->setPageindex(1);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), 0);
        vm->alProductListRequest()->setKeyword("淘宝");
        vm->alProductListRequest()->setPageindex(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        QCOMPARE(m_fx->api.count(kList), 1);
        QCOMPARE(m_fx->api.lastRequest(kList).field("keyword"), "淘宝");
    }

    // The lists are asked for until a reply has brought them: "true", then "false" after a
    // success; a failed first call asks again.
    void loadcategoryParameter_data() {
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("first succeeds") << false;
        QTest::newRow("first fails") << true;
    }
    void loadcategoryParameter() {
        QFETCH(bool, firstFails);
        ALProductViewModel *vm = makeViewModel();
        if (firstFails)
            m_fx->api.scriptOnce(kList, FakeReply::status(500));
        vm->alProductListRequest()->setPageindex(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        QCOMPARE(m_fx->api.lastRequest(kList).field("loadcategory"), "true");
        QCOMPARE(vm->loadcategory(), firstFails ? 0 : 1);
        QCOMPARE(vm->productListResponse()->success(), !firstFails);
        if (firstFails)
            QVERIFY(!vm->success());

        vm->alProductListRequest()->setPageindex(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        QCOMPARE(m_fx->api.lastRequest(kList).field("loadcategory"), firstFails ? "true" : "false");
        QCOMPARE(vm->loadcategory(), 1);
        vm->alProductListRequest()->setPageindex(2);
        QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        QCOMPARE(m_fx->api.lastRequest(kList).field("loadcategory"), "false");
    }

    // Observers learn of a reply in order: the response, the lists (first reply only), the
    // goods, the default platform; the four entries are cached.
    void replyOrderAndCache() {
        ALProductViewModel *vm = makeViewModel();
        QStringList order;
        connect(vm->productListResponse(), &Response::successChanged, this, [&] { order << "response"; });
        connect(vm, &ALProductViewModel::defaultcategoryChanged, this, [&] { order << "defaultcategory"; });
        connect(vm, &ALProductViewModel::categoryArrayChanged, this, [&] { order << "category"; });
        connect(vm, &ALProductViewModel::advarrayArrayChanged, this, [&] { order << "advarray"; });
        connect(vm, &ALProductViewModel::loadcategoryChanged, this, [&] { order << "loadcategory"; });
        connect(vm, &ALProductViewModel::productArrayChanged, this, [&] { order << "goods"; });
        connect(vm, &ALProductViewModel::hotAdvChanged, this, [&] { order << "hotAdv"; });
        for (int page : {1, 2}) {
            vm->alProductListRequest()->setPageindex(page);
            QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        }
        QCOMPARE(order, (QStringList{"response", "defaultcategory", "category", "advarray", "loadcategory",
                                     "goods", "hotAdv", "response", "goods", "hotAdv"}));
        FakeCatalogue *cat = FakeCatalogue::of(m_fx->api);
        QCOMPARE(vm->productArray()->data().size(), 20);
        QCOMPARE(vm->productArray()->data().first()->openiid(),
                 cat->taobao.at(20).value("openiid").toString());
        QCOMPARE(vm->productArray()->total().toInt(), 100);
        QCOMPARE(vm->categoryArray()->category().size(), cat->taobaoCategories.size());
        QCOMPARE(vm->advarrayArray()->advarray().size(), cat->taobaoPlatforms.size());
        QCOMPARE(vm->hotAdv()->id(), "taobao");

        QCOMPARE(cached("ALdefaultcategory").toObject().value("name"), "全部");
        QCOMPARE(cached("ALcategoryArray").toObject().value("category").toArray().size(),
                 cat->taobaoCategories.size());
        QCOMPARE(cached("ALadvarrayArray").toObject().value("advarray").toArray().size(),
                 cat->taobaoPlatforms.size());
        QCOMPARE(cached("ALhotAdv").toObject().value("id"), "taobao");
        // The catalogue's own entries are not touched.
        QVERIFY(cached("categoryArray").isUndefined());
        QVERIFY(cached("hotAdv").isUndefined());

        // A fresh view model shows the cached lists before its first reply.
        auto *fresh = SceneModel::create<ALProductViewModel>(this);
        QVERIFY(TestWait::until([&] {
            return fresh->categoryArray() && fresh->advarrayArray() && fresh->hotAdv() &&
                   !fresh->defaultcategory().isEmpty();
        }));
        QCOMPARE(fresh->categoryArray()->category().first()->name(), "全部");
        QCOMPARE(fresh->advarrayArray()->advarray().last()->id(), "tmall");
        QCOMPARE(fresh->hotAdv()->id(), "taobao");
        QCOMPARE(fresh->defaultcategory().value("name"), "全部");
        QCOMPARE(fresh->loadcategory(), 0);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), 2);
    }

    // A first reply without "category" and "advarray" still ends the loading of the lists with
    // empty ones; a reply without "ALhotAdv" clears the field and keeps the cached entry.
    void replyWithoutLists() {
        ObjectCache::sharedCache()->setObject(QJsonObject{{"id", "old"}, {"name", "旧平台"}}, "ALhotAdv");
        ObjectCache::sharedCache()->waitForPendingWork();
        ALProductViewModel *vm = makeViewModel();
        QVERIFY(TestWait::until([&] { return vm->hotAdv() != nullptr; }));
        QCOMPARE(vm->hotAdv()->id(), "old");
        m_fx->api.script(kList, FakeReply::ok({{"data", QJsonArray{}}, {"total", 0}}));
        vm->alProductListRequest()->setPageindex(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        QCOMPARE(vm->loadcategory(), 1);
        QVERIFY(vm->categoryArray() && vm->categoryArray()->category().isEmpty());
        QVERIFY(vm->advarrayArray() && vm->advarrayArray()->advarray().isEmpty());
        QVERIFY(vm->productArray() && vm->productArray()->data().isEmpty());
        QCOMPARE(vm->hotAdv(), nullptr);
        QCOMPARE(cached("ALcategoryArray").toObject().value("category").toArray().size(), 0);
        QCOMPARE(cached("ALadvarrayArray").toObject().value("advarray").toArray().size(), 0);
        QCOMPARE(cached("ALhotAdv").toObject().value("id"), "old");

        // No "data" at all: an empty page, not a crash.
        m_fx->api.script(kList, FakeReply::ok({}));
        vm->alProductListRequest()->setPageindex(1);
        QVERIFY(ApiFixture::waitForOutcome(vm->alProductListRequest()));
        QVERIFY(vm->productArray() && vm->productArray()->data().isEmpty());
    }

    // A failed page leaves the goods, puts the page back to the last page that arrived without
    // sending, and copies the failure into the view model; the next page asked is the same.
    void failedPageGoesBack_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::newRow("HTTP 500") << FakeReply::status(500);
        QTest::newRow("dropped") << FakeReply::drop();
        QTest::newRow("not JSON") << FakeReply::raw("<html>busy</html>", 200, "text/html");
        QTest::newRow("refused") << FakeReply::refuse(7, "服务器繁忙");
    }
    void failedPageGoesBack() {
        QFETCH(FakeReply, failure);
        ALProductViewModel *vm = makeViewModel();
        ALProductListRequest *call = vm->alProductListRequest();
        call->setPageindex(1);
        QVERIFY(ApiFixture::waitForOutcome(call));
        call->setPageindex(2);
        QVERIFY(ApiFixture::waitForOutcome(call));
        const QStringList shown = ids(vm->productArray()->data());

        // A standing answer: the network layer may try a dropped GET once more.
        m_fx->api.script(kList, failure);
        QSignalSpy goods(vm, &ALProductViewModel::productArrayChanged);
        call->setPageindex(3);
        QVERIFY(ApiFixture::waitForOutcome(call));
        QVERIFY(call->failed());
        QCOMPARE(call->pageindex().toInt(), 2);
        QVERIFY(m_fx->probe());
        QVERIFY(m_fx->api.count(kList) >= 3);
        const int sent = m_fx->api.count(kList);
        QCOMPARE(goods.size(), 0);
        QCOMPARE(ids(vm->productArray()->data()), shown);
        QVERIFY(!vm->productListResponse()->success());
        QVERIFY(!vm->success());
        QCOMPARE(AlertView::lastAlert() && AlertView::lastAlert()->isShown(), false);

        m_fx->api.clearScripts();
        call->setPageindex(call->pageindex().toInt() + 1);
        QVERIFY(ApiFixture::waitForOutcome(call));
        QVERIFY(call->succeed());
        QCOMPARE(m_fx->api.count(kList), sent + 1);
        QCOMPARE(m_fx->api.lastRequest(kList).field("pageindex"), "3");
    }

    // A page set while the previous one is still on its way aborts that one silently: its late
    // answer never replaces the newer page.
    void newerPageWins() {
        ALProductViewModel *vm = makeViewModel();
        ALProductListRequest *call = vm->alProductListRequest();
        m_fx->api.hold(kList);
        call->setKeyword("热卖");
        call->setPageindex(1);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        call->setKeyword("精选");
        call->setPageindex(1);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 2);
        QSignalSpy goods(vm, &ALProductViewModel::productArrayChanged);
        m_fx->api.release(kList);
        QVERIFY(ApiFixture::waitForOutcome(call));
        QVERIFY(m_fx->probe());
        QCOMPARE(goods.size(), 1);
        for (const Product *p : vm->productArray()->data())
            QVERIFY2(p->title().contains("精选"), qPrintable(p->title()));
    }

    // Collect: no or an empty id sends nothing; the same item again (after its reply) sends
    // again; two items in quick succession both reach the server and each ends with its marks.
    void collect() {
        ALProductViewModel *vm = makeViewModel();
        QSignalSpy finished(vm, &ALProductViewModel::collectFinished);
        ALGoodsCollectRequest *collect = vm->alGoodsCollectRequest();
        collect->setOpeniid(QString());
        collect->setOpeniid("");
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kCollect), 0);
        QVERIFY(!HUD::sharedInstance()->isShowing());

        FakeCatalogue *cat = FakeCatalogue::of(m_fx->api);
        Product *first = Model::initModelFromDictionary<Product>(cat->taobao.at(0), this);
        // An item the server does not know: refused.
        QJsonObject unknown = cat->taobao.at(1);
        unknown.insert("openiid", "AL9999");
        Product *second = Model::initModelFromDictionary<Product>(unknown, this);
        collect->loadData(first);
        QVERIFY(TestWait::until([&] { return finished.size() == 1; }));
        collect->loadData(first);
        QVERIFY(TestWait::until([&] { return finished.size() == 2; }));
        QCOMPARE(m_fx->api.count(kCollect), 2);

        finished.clear();
        m_fx->api.hold(kCollect);
        collect->loadData(first);
        collect->loadData(second);
        QTRY_COMPARE(m_fx->api.heldCount(kCollect), 2);
        QCOMPARE(vm->collectActions()->runningKeys().size(), 2);
        m_fx->api.release(kCollect);
        QVERIFY(TestWait::until([&] { return finished.size() == 2; }));
        QHash<QString, QPair<QString, bool>> outcome;
        for (const QList<QVariant> &args : finished)
            outcome.insert(args.at(0).toString(), {args.at(1).toString(), args.at(2).toBool()});
        QCOMPARE(outcome.value("AL0001"), (QPair<QString, bool>{first->itemid(), true}));
        QCOMPARE(outcome.value("AL9999"), (QPair<QString, bool>{second->itemid(), false}));
        QCOMPARE(cat->collectedOf(m_fx->user->openid), QStringList{"AL0001"});
        QVERIFY(!HUD::sharedInstance()->isShowing());
        // Nothing is shown for a failed collect.
        QCOMPARE(AlertView::lastAlert() && AlertView::lastAlert()->isShown(), false);
    }
};

SF_TEST_MAIN(TestTaobaoGoodsModel)
#include "tst_taobao_goods_model.moc"
