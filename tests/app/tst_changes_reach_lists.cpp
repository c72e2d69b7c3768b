#include <QJsonArray>
#include <QTest>
#include <functional>

#include "account/AuthRequest.h"
#include "account/ChangepwdRequest.h"
#include "framework/Action.h"
#include "framework/UploadFile.h"
#include "framework/UserInfoRequest.h"
#include "goods/GoodsAddRequest.h"
#include "goods/taobao/ALCollectListRequest.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALProductListRequest.h"
#include "money/BankAddRequest.h"
#include "money/BankDelRequest.h"
#include "money/BankRequest.h"
#include "money/CashRecordRequest.h"
#include "money/CashRequest.h"
#include "money/HongBaoRequest.h"
#include "money/IncomeRequest.h"
#include "store/AvatarRequest.h"
#include "store/BgEditRequest.h"
#include "store/BgUploadRequest.h"
#include "store/GoodsDelRequest.h"
#include "store/GoodsEditRequest.h"
#include "store/GoodsListRequest.h"
#include "store/ShareListRequest.h"
#include "store/ShareRequest.h"
#include "store/SiteEditRequest.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
using MakeRequest = std::function<Request *(QObject *)>;

template <class T> MakeRequest maker() {
    return [](QObject *parent) -> Request * { return Request::create<T>(parent); };
}
// A picture upload carries its picture.
template <class T> MakeRequest uploadMaker() {
    return [](QObject *parent) -> Request * {
        T *upload = Request::create<T>(parent);
        upload->setFile(new UploadFile("picture bytes", "file", "image/jpeg", "a.jpg", upload));
        return upload;
    };
}

// Every change the app makes, with a list (or record) that shows what it changed.
struct ChangeAndList {
    MakeRequest change;
    MakeRequest list;
};

const QList<QPair<QString, ChangeAndList>> &changesAndLists() {
    static const QList<QPair<QString, ChangeAndList>> all{
        {"add goods, the store", {maker<GoodsAddRequest>(), maker<GoodsListRequest>()}},
        {"delete goods, the store", {maker<GoodsDelRequest>(), maker<GoodsListRequest>()}},
        {"edit goods, the store", {maker<GoodsEditRequest>(), maker<GoodsListRequest>()}},
        {"collect, the favourites", {maker<ALGoodsCollectRequest>(), maker<ALCollectListRequest>()}},
        {"collect, the Taobao list", {maker<ALGoodsCollectRequest>(), maker<ALProductListRequest>()}},
        {"un-collect, the favourites", {maker<ALDelCollectRequest>(), maker<ALCollectListRequest>()}},
        {"un-collect, the Taobao list", {maker<ALDelCollectRequest>(), maker<ALProductListRequest>()}},
        {"store settings, the profile", {maker<SiteEditRequest>(), maker<UserInfoRequest>()}},
        {"store picture chosen, the profile", {maker<BgEditRequest>(), maker<UserInfoRequest>()}},
        {"store picture uploaded, the profile", {uploadMaker<BgUploadRequest>(), maker<UserInfoRequest>()}},
        {"avatar uploaded, the profile", {uploadMaker<AvatarRequest>(), maker<UserInfoRequest>()}},
        {"authentication, the profile", {maker<AuthRequest>(), maker<UserInfoRequest>()}},
        {"password changed, the profile", {maker<ChangepwdRequest>(), maker<UserInfoRequest>()}},
        {"add card, the cards", {maker<BankAddRequest>(), maker<BankRequest>()}},
        {"delete card, the cards", {maker<BankDelRequest>(), maker<BankRequest>()}},
        {"withdrawal, the withdrawal records", {maker<CashRequest>(), maker<CashRecordRequest>()}},
        {"withdrawal, the income", {maker<CashRequest>(), maker<IncomeRequest>()}},
        {"red packet, the income", {maker<HongBaoRequest>(), maker<IncomeRequest>()}},
        {"share, the share records", {maker<ShareRequest>(), maker<ShareListRequest>()}},
    };
    return all;
}

ChangeAndList changeNamed(const QString &name) {
    for (const auto &[changeName, pair] : changesAndLists())
        if (changeName == name)
            return pair;
    return {};
}
} // namespace

// Every change the app makes, against the local server: a list asked after the change never
// takes an answer from a call started before it, whoever asks and whenever the change answers.
class TestChangesReachLists : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> fx;
    // How many changes the server had taken when it answered each list call, as the answer
    // says ("changes").
    int changesTaken = 0;

    // The list's path answers with the changes taken so far (a profile as the user's record);
    // the change's path takes one.
    void script(const QString &listPath, const QString &changePath) {
        fx->api.script(listPath, [this](const FakeRequest &r) {
            QJsonObject reply = r.path == QLatin1String("/dt/profile/get/v1") ? fx->api.userReply(*fx->user)
                                                                              : QJsonObject{{"success", 1}};
            reply.insert("changes", changesTaken);
            reply.insert("data", QJsonArray{});
            return FakeReply::json(reply);
        });
        fx->api.script(changePath, [this](const FakeRequest &) {
            ++changesTaken;
            return FakeReply::ok({}, "好");
        });
    }

private slots:
    void init() {
        changesTaken = 0;
        fx = std::make_unique<ApiFixture>();
        fx->signIn();
    }
    void cleanup() { fx.reset(); }

    // A list call on its way (held at the server), then the change; asked next, by the screen
    // that asked before or by another, the list goes out again, and the held answer of before
    // is heard by nobody who asked after. `timing`: the list is asked again once the change has
    // answered, or while it is still on its way (and once more after it answered).
    void aListAskedAfterAChangeHoldsIt_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sameAsker");
        QTest::addColumn<bool>("changeAnswered");
        for (const auto &[name, pair] : changesAndLists()) {
            QTest::addRow("%s, asked again, change answered", qPrintable(name)) << name << true << true;
            QTest::addRow("%s, another asker, change answered", qPrintable(name)) << name << false << true;
            QTest::addRow("%s, another asker, change on its way", qPrintable(name)) << name << false << false;
        }
    }
    void aListAskedAfterAChangeHoldsIt() {
        QFETCH(QString, change);
        QFETCH(bool, sameAsker);
        QFETCH(bool, changeAnswered);
        const ChangeAndList pair = changeNamed(change);
        QVERIFY(pair.change && pair.list);
        Action listAction, otherListAction, changeAction;
        Request *list = pair.list(&listAction);
        Request *changeCall = pair.change(&changeAction);
        const QString listPath = list->PATH();
        const QString changePath = changeCall->PATH();
        QVERIFY(changeCall->changesWhatTheServerHolds());
        QVERIFY(!list->changesWhatTheServerHolds());
        script(listPath, changePath);

        fx->api.hold(listPath);
        listAction.Send(list);
        QTRY_COMPARE(fx->api.heldCount(listPath), 1);
        if (!changeAnswered)
            fx->api.hold(changePath);
        changeAction.Send(changeCall);
        if (changeAnswered) {
            QVERIFY(ApiFixture::waitForOutcome(changeCall));
            QVERIFY(changeCall->succeed());
        } else {
            QTRY_COMPARE(fx->api.heldCount(changePath), 1);
        }
        Request *asker = sameAsker ? list : pair.list(&otherListAction);
        (sameAsker ? listAction : otherListAction).Send(asker);
        // A call of its own, not the one asked before the change.
        QTRY_COMPARE(fx->api.heldCount(listPath), 2);
        if (!changeAnswered) {
            fx->api.release(changePath);
            QVERIFY(ApiFixture::waitForOutcome(changeCall));
            // Asked once more now that the change has answered: again a call of its own.
            Action lastAction;
            Request *last = pair.list(&lastAction);
            lastAction.Send(last);
            QTRY_COMPARE(fx->api.heldCount(listPath), 3);
            fx->api.release(listPath);
            QVERIFY(ApiFixture::waitForOutcome(last));
            QCOMPARE(last->output().value("changes").toInt(), 1);
        } else {
            fx->api.release(listPath);
        }
        QVERIFY(ApiFixture::waitForOutcome(asker));
        QVERIFY(asker->succeed());
        if (changeAnswered)
            QCOMPARE(asker->output().value("changes").toInt(), 1);
        // The first asker, when it is another, still hears its own answer, of before.
        if (!sameAsker) {
            QVERIFY(ApiFixture::waitForOutcome(list));
            QCOMPARE(list->output().value("changes").toInt(), 0);
        }
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(changePath), 1);
    }

    // With nothing changed between them, two askers of the same list at the same moment still
    // share one call; two changes asked at once go out each (the same change asked twice waits
    // for the one on its way: tst_action_changes).
    void withoutAChangeOneCallServesBoth() {
        Action first, second;
        Request *a = Request::create<GoodsListRequest>(&first);
        Request *b = Request::create<GoodsListRequest>(&second);
        script(a->PATH(), QStringLiteral("/dt/shop/item/delete/v1"));
        fx->api.hold(a->PATH());
        first.Send(a);
        QTRY_COMPARE(fx->api.heldCount(a->PATH()), 1);
        second.Send(b);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(a->PATH()), 1);
        fx->api.release(a->PATH());
        QVERIFY(ApiFixture::waitForOutcome(a));
        QVERIFY(ApiFixture::waitForOutcome(b));
        QCOMPARE(fx->api.count(a->PATH()), 1);

        auto *del1 = Request::create<GoodsDelRequest>(&first);
        auto *del2 = Request::create<GoodsDelRequest>(&second);
        del1->setItemid("1");
        del2->setItemid("2");
        first.Send(del1);
        second.Send(del2);
        QVERIFY(ApiFixture::waitForOutcome(del1));
        QVERIFY(ApiFixture::waitForOutcome(del2));
        QCOMPARE(fx->api.count(del1->PATH()), 2);
    }
};

SF_TEST_MAIN(TestChangesReachLists)
#include "tst_changes_reach_lists.moc"
