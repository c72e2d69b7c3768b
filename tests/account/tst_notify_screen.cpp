/*
 * Opens NotifyViewController in a window, pulls and clicks its table with simulated mouse drags,
 * and checks the rows, alerts and refresh views against the calls the local server recorded. A
 * typical test signs in, calls open(), waits in firstLoadSettled(), and then follows a pull with
 * settled() and the running total of calls. That total rests on m_unseen, which open() resets and
 * firstLoadSettled() works out, so the first load has to be settled before totals are compared. A
 * pull-up adds its page to the rows, while a pull-down replaces them.
 */
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "account/Notify.h"
#include "account/NotifyCell.h"
#include "account/NotifyListViewModel.h"
#include "account/NotifyRequest.h"
#include "account/NotifyViewController.h"
#include "app/MainStoryboard.h"
#include "fakeapi/routes/MessagesRoutes.h"
#include "framework/UserInfo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

// The notice list in a shown window, opened onto a stack as the home tab's segue does, against
// the local API server (45 notices, 20 a page).
class TestNotifyScreen : public QObject {
    Q_OBJECT

    ShownScreen ui;
    NotifyViewController *screen = nullptr;
    // How many of the first appearance's two calls were aborted before the server recorded them.
    // Added to the server's count, it makes the total 2 either way: 1 + 1 or 2 + 0.
    int m_unseen = 0;

    void open() {
        m_unseen = 0;
        ui.show(new ViewController);
        screen = ui.make<NotifyViewController>("NotifyViewController");
        QVERIFY(screen);
        ui.nav->pushViewController(screen, false);
    }
    int rows() const { return int(screen->mArrData().size()); }
    QStringList pagesAsked(ApiFixture &fx) const {
        // The call the server may miss is the first one, which has no page number, so it is put
        // back as "-". With one unseen call and a recorded page 1 the result is "-", "1".
        QStringList pages(m_unseen, "-");
        for (const FakeRequest &r : fx.api.requestsTo("/dt/announce/v1"))
            pages << (r.has("pageindex") ? r.field("pageindex") : "-");
        // The first appearance's aborted call can reach the server after the one that replaced it.
        if (pages.size() >= 2 && pages[0] == "1" && pages[1] == "-")
            pages.swapItemsAt(0, 1);
        return pages;
    }
    // A finger pull past the list's end, or down from its top (the list moves half as far).
    void pull(int finger) {
        TableView *t = screen->tbv();
        // Starts 40 pixels inside the edge the finger moves away from: near the top for a downward
        // pull, near the bottom for an upward one, which leaves room for the drag.
        const QPoint from(160, finger > 0 ? 40 : t->height() - 40);
        const QPoint at = MouseDrag::begin(t, from, from + QPoint(0, finger));
        MouseDrag::moveTo(t, at + QPoint(0, finger));
        MouseDrag::release(t, at + QPoint(0, finger));
    }
    void pullUp() {
        TableView *t = screen->tbv();
        // The list must already rest at its end for the drag to go past it. qMax keeps the offset
        // at 0 when the rows are shorter than the table, as with the empty list after a failed
        // load.
        t->setContentOffset({0, qMax(0.0, t->contentSize().height() - t->height())});
        pull(-160);
    }
    void pullDown() {
        screen->tbv()->setContentOffset({0, 0});
        pull(160);
    }
    // The calls argument is the total since the fixture was made, not the number since the last
    // pull. The match is exact, so a surplus call already recorded makes the wait fail instead of
    // passing unnoticed.
    bool settled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            return fx.api.count("/dt/announce/v1") + m_unseen == calls &&
                   !screen->notifyViewModel()->notifyRequest()->sending() &&
                   !screen->header()->isRefreshing() && !screen->footer()->isRefreshing();
        });
    }
    // The first appearance asks twice with one request; the second send aborts the first, which
    // may or may not have reached the server by then.
    bool firstLoadSettled(ApiFixture &fx) {
        // Page 1 is the second of the two calls, so its arrival shows that both have been sent.
        const bool done = TestWait::until([&] {
            const QList<FakeRequest> sent = fx.api.requestsTo("/dt/announce/v1");
            const bool pageOneArrived = std::any_of(
                sent.begin(), sent.end(), [](const FakeRequest &r) { return r.field("pageindex") == "1"; });
            return pageOneArrived && !screen->notifyViewModel()->notifyRequest()->sending() &&
                   !screen->header()->isRefreshing() && !screen->footer()->isRefreshing();
        });
        // Has to follow the wait: before page 1 is recorded, the server's count would say nothing
        // about the aborted call.
        m_unseen = 2 - fx.api.count("/dt/announce/v1");
        return done && settled(fx, 2);
    }
    // Static so that a lambda without a capture can call it.
    static QString alertText() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert->message() : QString();
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // The session outlives a test, so it is cleared here; nobodySignedInSendsNothingAtLoad relies
    // on starting signed out.
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        UserInfo::clear();
    }

    void firstAppearanceLoadsTwiceThenPagesOn() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(firstLoadSettled(fx));
        // Once when the view loads (no page number), once by the header's hook.
        QCOMPARE(pagesAsked(fx), (QStringList{"-", "1"}));
        QCOMPARE(fx.api.lastRequest("/dt/announce/v1").field("pagesize"), "20");
        QCOMPARE(rows(), 20);
        QCOMPARE(screen->tbv()->separatorStyle(), TableView::SeparatorStyle::SingleLine);
        QVERIFY(!HUD::sharedInstance()->isShowing());
        auto *cell = qobject_cast<NotifyCell *>(screen->tbv()->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->lbTitle->text(), "公告 1");
        QCOMPARE(cell->lbDate->text(), "2026-12-28");
        saveScreenshot(ui.window, "notices");

        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(rows(), 40);
        // This is 1 after a pull-up and 0 after a pull-down, the same values the view model's
        // handlePull takes.
        QCOMPARE(screen->refreshState(), 1);
        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(rows(), 45);
        QCOMPARE(screen->mArrData().last()->uid(), "45");
        // The 45 notices are all there: the list has ended, and a pull-up past it asks nothing.
        QTRY_COMPARE(screen->footer()->state(), int(SwellpullBaseView::NoMoreData));
        QCOMPARE(screen->footer()->statusLabel()->text(), QString("没有更多了"));
        pullUp();
        QVERIFY(fx.probe());
        // The total was 4 before this pull too; its staying at 4 is what shows that no call went
        // out.
        QVERIFY(settled(fx, 4));
        QCOMPARE(rows(), 45);

        pullDown();
        QVERIFY(settled(fx, 5));
        QCOMPARE(pagesAsked(fx).last(), "1");
        QCOMPARE(screen->refreshState(), 0);
        QCOMPARE(rows(), 20);
    }

    void aFailedPullUpKeepsTheListAndIsAskedForAgain() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(firstLoadSettled(fx));
        fx.api.scriptOnce("/dt/announce/v1", FakeReply::refuse(7, "公告服务维护中"));
        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(alertText(), "公告服务维护中");
        QCOMPARE(rows(), 20);
        QVERIFY(!HUD::sharedInstance()->isShowing());
        AlertView::dismissAll();

        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(pagesAsked(fx), (QStringList{"-", "1", "2", "2"}));
        QCOMPARE(rows(), 40);
        // Index 20 is the first row of the second page; uid 21 there shows that the retry left no
        // gap and no repeat.
        QCOMPARE(screen->mArrData().at(20)->uid(), "21");
    }

    // A pull-up while page 1 of a pull-down is on its way asks nothing: it would abort page 1
    // and add its page to the old rows.
    void aPullUpWaitsForThePullDownsFirstPage() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(firstLoadSettled(fx));
        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(rows(), 40);
        fx.api.hold("/dt/announce/v1");
        pullDown();
        // Waits until the server holds the call, so the pull-up below comes while the refresh is
        // still pending.
        QVERIFY(TestWait::until([&] { return fx.api.heldCount("/dt/announce/v1") == 1; }));
        pullUp();
        QVERIFY(!screen->footer()->isRefreshing());
        QVERIFY(fx.probe());
        // Two calls of the first load, one pull-up and one pull-down make 4; a fifth would be the
        // pull-up that has to wait.
        QCOMPARE(fx.api.count("/dt/announce/v1") + m_unseen, 4);
        fx.api.release("/dt/announce/v1");
        QVERIFY(settled(fx, 4));
        QCOMPARE(pagesAsked(fx).last(), "1");
        QCOMPARE(rows(), 20);
        QCOMPARE(screen->mArrData().first()->uid(), "1");
        // Once it has come, a pull-up goes on from it.
        pullUp();
        QVERIFY(settled(fx, 5));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(rows(), 40);
    }

    // After a failed first load the list is empty: a pull-up asks page 1, which fills it.
    void aPullUpAfterAFailedFirstLoadAsksPageOne() {
        ApiFixture fx;
        fx.signIn();
        // Stays in force until clearScripts(), unlike scriptOnce(), since the first appearance
        // sends two calls and neither may bring rows.
        fx.api.script("/dt/announce/v1", FakeReply::status(500));
        open();
        // The waits below go through the header's pointer, so it has to exist first.
        QTRY_VERIFY(screen->header());
        QVERIFY(TestWait::until([] { return !alertText().isEmpty(); }));
        QVERIFY(TestWait::until([&] {
            return !screen->notifyViewModel()->notifyRequest()->sending() &&
                   !screen->header()->isRefreshing();
        }));
        QCOMPARE(rows(), 0);
        AlertView::dismissAll();
        fx.api.clearScripts();
        // Waits for a row count instead of a call total: firstLoadSettled() was not run here, so
        // m_unseen does not tell how many calls the server missed.
        auto shows = [&](int n) {
            return TestWait::until([&] {
                return rows() == n && !screen->notifyViewModel()->notifyRequest()->sending() &&
                       !screen->footer()->isRefreshing();
            });
        };
        pullUp();
        QVERIFY(shows(20));
        QCOMPARE(fx.api.lastRequest("/dt/announce/v1").field("pageindex"), "1");
        pullUp();
        QVERIFY(shows(40));
        QCOMPARE(fx.api.lastRequest("/dt/announce/v1").field("pageindex"), "2");
    }

    void anEmptyRefreshEmptiesTheListAndHidesTheLines() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(firstLoadSettled(fx));
        QCOMPARE(rows(), 20);
        FakeNotices::of(fx.api)->notices.clear();
        pullDown();
        QVERIFY(settled(fx, 3));
        QCOMPARE(rows(), 0);
        QCOMPARE(screen->tbv()->separatorStyle(), TableView::SeparatorStyle::None);
    }

    void aRowOpensItsNoticePage() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(firstLoadSettled(fx));
        // Rows count from 0, so row 2 is the third notice and its page is 3.htm.
        const QRectF row = screen->tbv()->rectForRow({0, 2});
        MouseDrag::click(screen->tbv(), row.center().toPoint());
        QTRY_VERIFY(ui.nav->topViewController() != screen);
        ViewController *web = ui.nav->topViewController();
        QCOMPARE(web->storyboardIdentifier(), "WebViewController");
        QCOMPARE(web->property("strUrl").toString(), QString("http://%1/notice/3.htm").arg(fx.api.host()));
        QCOMPARE(web->title(), "系统公告");
        QVERIFY(!screen->tbv()->indexPathForSelectedRow().isValid());
    }

    void nobodySignedInSendsNothingAtLoad() {
        ApiFixture fx;
        open();
        QTRY_VERIFY(screen->header());
        // Only the header's hook asks, and the server sends the sign-in back.
        QTRY_COMPARE(fx.api.count("/dt/announce/v1"), 1);
        QCOMPARE(pagesAsked(fx), QStringList{"1"});
        QVERIFY(alertText().isEmpty());
    }

    void theRowShowsTheDatePart_data() {
        QTest::addColumn<QVariant>("createtime");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date and time") << QVariant("2026-11-05 08:00:00") << "2026-11-05";
        QTest::newRow("date only") << QVariant("2026-11-05") << "2026-11-05";
        QTest::newRow("shorter") << QVariant("2026-11") << "2026-11";
        // An invalid value leaves the key out of the JSON altogether, which is not the same as an
        // empty text.
        QTest::newRow("missing") << QVariant() << "";
    }
    void theRowShowsTheDatePart() {
        QFETCH(QVariant, createtime);
        QFETCH(QString, shown);
        QJsonObject json{{"uid", "1"}, {"title", "<b>标题</b>"}};
        if (createtime.isValid())
            json.insert("createtime", createtime.toString());
        Notify *notify = Model::initModelFromDictionary<Notify>(json, this);
        NotifyCell cell;
        cell.reloadData(notify);
        QCOMPARE(cell.lbDate->text(), shown);
        // A label left to guess its format would take the tags as markup and show bold text;
        // PlainText keeps them as typed.
        QCOMPARE(cell.lbTitle->text(), "<b>标题</b>");
        QCOMPARE(cell.lbTitle->textFormat(), Qt::PlainText);
        QCOMPARE(cell.vLine->height(), 1);
    }
};

SF_TEST_MAIN(TestNotifyScreen)
#include "tst_notify_screen.moc"
