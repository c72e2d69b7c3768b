/*
 * Drives a NotifyListViewModel with no screen and checks which page number reaches the local
 * server and what the model holds afterwards. A test signs in and sends its calls, mostly through
 * pull(), which waits for the outcome before the model is read. The model keeps the latest page's
 * list and the number of the last page that succeeded, and the next page asked for follows from
 * that number. A new model for each test keeps paging from carrying over.
 */
#include <QTest>

#include "account/NotifyList.h"
#include "account/NotifyListViewModel.h"
#include "account/NotifyRequest.h"
#include "fakeapi/routes/MessagesRoutes.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/ui/AlertView.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(FakeReply)

namespace {
QStringList uids(const NotifyList *list) {
    QStringList ids;
    if (list)
        for (const Notify *n : list->data())
            ids << n->uid();
    return ids;
}
QStringList range(int from, int to) {
    QStringList ids;
    for (int i = from; i <= to; ++i)
        ids << QString::number(i);
    return ids;
}
// Empty when there is no alert or the last one is hidden, so an expected "" means no message on
// show.
QString alertText() {
    AlertView *alert = AlertView::lastAlert();
    return alert && alert->isShown() ? alert->message() : QString();
}
} // namespace

// The notice list's call and paging against the local API server (45 notices, 20 a page).
class TestNotifyPaging : public QObject {
    Q_OBJECT

    NotifyListViewModel *vm = nullptr;

    // Sends and waits for the outcome; the page asked for, as the server saw it.
    QString pull(ApiFixture &fx, int state) {
        // State 0 starts again at page 1; state 1 asks for the page after the last one that
        // succeeded.
        vm->handlePull(state);
        // QVERIFY cannot stand in a function that returns a value, so a time-out comes back as a
        // text that matches no page number and fails the caller's QCOMPARE.
        if (!ApiFixture::waitForOutcome(vm->notifyRequest()))
            return "time-out";
        return fx.api.lastRequest("/dt/announce/v1").field("pageindex");
    }

private slots:
    void init() {
        AlertView::dismissAll();
        vm = SceneModel::create<NotifyListViewModel>(this);
    }
    void cleanup() {
        delete vm;
        AlertView::dismissAll();
        UserInfo::clear();
    }

    void theFirstCallHasNoPageNumber() {
        ApiFixture fx;
        fx.signIn();
        vm->loadPage({});
        QVERIFY(ApiFixture::waitForOutcome(vm->notifyRequest()));
        const FakeRequest got = fx.api.lastRequest("/dt/announce/v1");
        QVERIFY(!got.has("pageindex"));
        QCOMPARE(got.field("pagesize"), "20");
        QCOMPARE(got.openid, UserInfo::sharedInstance()->openinfo()->openid());
        QVERIFY(vm->notifyResponse()->success());
        QCOMPARE(uids(vm->notifyList()), range(1, 20));
        QCOMPARE(vm->notifyList()->total(), "45");
        QCOMPARE(vm->page(), 1);
        // The record keeps every field of a notice.
        const Notify *first = vm->notifyList()->data().first();
        QCOMPARE(first->title(), "公告 1");
        QCOMPARE(first->createtime(), "2026-12-28 09:30:00");
        QCOMPARE(first->detailurl(), QString("http://%1/notice/1.htm").arg(fx.api.host()));
    }

    void pagesGoOnAndARefreshStartsAgain() {
        ApiFixture fx;
        fx.signIn();
        QCOMPARE(pull(fx, 0), "1");
        QCOMPARE(uids(vm->notifyList()), range(1, 20));
        QCOMPARE(pull(fx, 1), "2");
        QCOMPARE(uids(vm->notifyList()), range(21, 40));
        QCOMPARE(pull(fx, 1), "3");
        QCOMPARE(uids(vm->notifyList()), range(41, 45));
        // Past the end: the next page is asked for and brings nothing.
        QCOMPARE(pull(fx, 1), "4");
        QVERIFY(uids(vm->notifyList()).isEmpty());
        // An empty page is still a success, so the count moves from 3 to 4.
        QCOMPARE(vm->page(), 4);
        // A refresh drops the count from 4 back to 1, which is why the pull-up below asks for 2
        // and not 5.
        QCOMPARE(pull(fx, 0), "1");
        QCOMPARE(uids(vm->notifyList()), range(1, 20));
        QCOMPARE(pull(fx, 1), "2");
    }

    // In the shown column, "*" accepts whatever alert is up, "" means no alert, and other text
    // must match exactly. An invalid errorcode means the failure leaves no code in the model.
    void aFailedPageIsAskedForAgain_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("errorcode");
        QTest::newRow("refused") << FakeReply::refuse(9, "公告暂不可用") << "公告暂不可用" << QVariant(9);
        QTest::newRow("server error") << FakeReply::status(500) << "*" << QVariant();
        QTest::newRow("not json") << FakeReply::raw("<html>") << "*" << QVariant();
        QTest::newRow("signed out") << FakeReply::refuse(1, "请先登录") << "" << QVariant(1);
    }
    void aFailedPageIsAskedForAgain() {
        QFETCH(FakeReply, failure);
        QFETCH(QString, shown);
        QFETCH(QVariant, errorcode);
        ApiFixture fx;
        fx.signIn();
        QCOMPARE(pull(fx, 0), "1");
        QCOMPARE(pull(fx, 1), "2");
        // Kept as a pointer: the failed call must leave this very list object in place, not an
        // equal copy.
        NotifyList *before = vm->notifyList();

        fx.api.scriptOnce("/dt/announce/v1", failure);
        QCOMPARE(pull(fx, 1), "3");
        QVERIFY(vm->notifyRequest()->failed());
        QVERIFY(!vm->notifyResponse()->success());
        QCOMPARE(vm->notifyList(), before);
        QCOMPARE(vm->page(), 2);
        if (shown == "*")
            QVERIFY(AlertView::lastAlert() && AlertView::lastAlert()->isShown());
        else
            QCOMPARE(alertText(), shown);
        // Validity is compared first because toInt() on an invalid QVariant gives 0, which would
        // look like a code.
        QCOMPARE(vm->errorcode().isValid(), errorcode.isValid());
        if (errorcode.isValid())
            QCOMPARE(vm->errorcode().toInt(), errorcode.toInt());
        AlertView::dismissAll();
        // Code 1 has ended the session, as for any call of it; the user signs in again.
        QCOMPARE(UserInfo::sharedInstance() == nullptr, errorcode == QVariant(1));
        if (!UserInfo::sharedInstance())
            fx.signIn();

        // The same page again, then on.
        QCOMPARE(pull(fx, 1), "3");
        QCOMPARE(uids(vm->notifyList()), range(41, 45));
        QVERIFY(vm->notifyResponse()->success());
        QCOMPARE(pull(fx, 1), "4");
    }

    void aFailedFirstPullUpAsksForPageOne() {
        ApiFixture fx;
        fx.signIn();
        fx.api.scriptOnce("/dt/announce/v1", FakeReply::status(503));
        QCOMPARE(pull(fx, 1), "1");
        // No page has succeeded yet, so the count stays 0 and the retry again asks for 0 + 1 = 1.
        QCOMPARE(vm->page(), 0);
        QVERIFY(!vm->notifyList());
        QCOMPARE(pull(fx, 1), "1");
        QCOMPARE(uids(vm->notifyList()), range(1, 20));
    }
};

SF_TEST_MAIN(TestNotifyPaging)
#include "tst_notify_paging.moc"
