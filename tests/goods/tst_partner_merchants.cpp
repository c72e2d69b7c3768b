/*
 * Checks the merchant list, its refresh and its failures, then the detail screen's labels, layout
 * and web button, by comparing widgets with what the fake server was given. Tests set the
 * merchants or script a reply first, then call open or openDetail, and wait with settled or
 * detailSettled before reading the screen. The list tests start from open and keep their
 * controller in screen, while most detail tests build the detail screen directly and hold it
 * themselves. Alerts, opened addresses and the signed-in user are reached through static calls, so
 * cleanup resets them between tests.
 */
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/ActivitiesRoutes.h"
#include "framework/UserInfo.h"
#include "goods/Collaboration.h"
#include "goods/CollaborationCell.h"
#include "goods/CollaborationDetailRequest.h"
#include "goods/CollaborationDetailViewController.h"
#include "goods/CollaborationHead.h"
#include "goods/CollaborationListRequest.h"
#include "goods/CollaborationViewController.h"
#include "goods/CollaborationViewModel.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ButtonTitle.h"
#include "widgets/NoDataCell.h"
#include "widgets/SwellpullHeaderView.h"

// Qt Test handles a data column through its metatype, and two of the tables below have a FakeReply
// column.
Q_DECLARE_METATYPE(FakeReply)

namespace {
const QString kList = "/dt/campaign/list/v1";
const QString kDetail = "/dt/campaign/detail/v1";

// A null advuid is filled in from the id, so id "3" gets "adv3"; an empty but non-null one would
// be kept as it is. The two thus differ unless a test makes them equal, which shows which of them
// a request carries.
QJsonObject merchant(const QString &id, const QString &name, const QString &advuid = QString()) {
    return {{"id", id},
            {"advuid", advuid.isNull() ? "adv" + id : advuid},
            {"name", name},
            {"commission", "5%"},
            {"settlecycle", QStringLiteral("月结")},
            {"dataretmech", QStringLiteral("实时")},
            {"example", QStringLiteral("示例")},
            {"website", "https://shop" + id + ".example.com"}};
}

// Gives a null string when no alert is up, so it can be polled until the expected message appears.
QString alertText() {
    AlertView *alert = AlertView::lastAlert();
    return alert && alert->isShown() ? alert->message() : QString();
}

bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
} // namespace

// The partner-merchant list and a merchant's terms, in a shown window against the local server.
class TestPartnerMerchants : public QObject {
    Q_OBJECT

    ShownScreen ui;
    CollaborationViewController *screen = nullptr;

    // A QVERIFY that fails here returns to the test, not out of it, so the test goes on after a
    // failed open.
    void open() {
        screen = ui.make<CollaborationViewController>("CollaborationViewController");
        QVERIFY(screen);
        ui.show(screen);
        QVERIFY(screen->isViewLoaded());
    }
    // The merchant is set before the screen is shown, since callers then just wait for the detail
    // call and take no further step to start it. What is handed over here is separate from what
    // the server replies: its name is built from the id and its commission is "5%", so a test can
    // tell from a label which of the two it shows.
    CollaborationDetailViewController *openDetail(const QString &id, const QString &advuid) {
        auto *detail = ui.make<CollaborationDetailViewController>("CollaborationDetailViewController");
        auto *c = Model::initModelFromDictionary<Collaboration>(
            merchant(id, QStringLiteral("商家") + id, advuid), detail);
        detail->setCollaboration(c);
        ui.show(detail);
        return detail;
    }
    int rows() const { return screen->tableView()->numberOfRows(0); }
    QStringList names() const {
        QStringList list;
        for (const Collaboration *c : screen->collaborations())
            list << c->name();
        return list;
    }
    // calls is the total since the fixture began, so a refresh after the first load waits for 2.
    // The count guards against the moment before the call is sent, when the request is idle too.
    // The table may have no header yet, which counts as not refreshing.
    bool settled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            SwellpullHeaderView *header = screen->tableView()->header();
            return fx.api.count(kList) >= calls &&
                   !screen->collaborationViewModel()->collaborationListRequest()->sending() &&
                   (!header || !header->isRefreshing());
        });
    }
    // A request that is not sending may simply not have started, so an outcome is required as
    // well, success or failure. The request itself may still be null at first.
    static bool detailSettled(CollaborationDetailViewController *detail) {
        return TestWait::until([detail] {
            return detail->detailRequest() && !detail->detailRequest()->sending() &&
                   (detail->detailRequest()->succeed() || detail->detailRequest()->failed());
        });
    }
    void pullDown() { MouseDrag::pullDownFromTop(screen->tableView(), 40, 160); }

private slots:
    // With the scale at 0 the tests need not wait for animations. The storyboards are registered
    // before the first test, because screens are made by their identifiers.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Qt Test calls this after a failed test too, so what one leaves behind does not reach the
    // next. screen is set to null once the window is closed, so that no later test works on the
    // old controller.
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        screen = nullptr;
        UrlOpener::clearRecord();
        UserInfo::clear();
    }

    void anEmptyListShowsOneNoDataRowThatDoesNothing() {
        ApiFixture fx;
        fx.signIn();
        open();
        // Read before any waiting: until the first reply is in, the list has no rows at all, and
        // the no-data row must not show yet.
        QCOMPARE(rows(), 0);
        QVERIFY(settled(fx, 1));
        QVERIFY(screen->tableInit());
        QCOMPARE(rows(), 1);
        QVERIFY(qobject_cast<NoDataCell *>(screen->tableView()->cellForRow({0, 0})));
        QVERIFY(qobject_cast<CollaborationHead *>(screen->tableView()->tableHeaderView()));
        // A tap on the no-data row has no merchant to open, so the list must still be on top.
        MouseDrag::click(screen->tableView(), screen->tableView()->rectForRow({0, 0}).center().toPoint());
        QCOMPARE(ui.nav->topViewController(), screen);
    }

    void rowsAreFortyPointsNeverStaySelectedAndHandTheIdOver() {
        ApiFixture fx;
        fx.signIn();
        // The second merchant has id "7" and advuid "x" on purpose, so that the detail call below
        // shows which one was handed over.
        FakeActivities::of(fx.api)->merchants = {merchant("3", QStringLiteral("甲")),
                                                 merchant("7", QStringLiteral("乙"), "x")};
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(names(), QStringList({QStringLiteral("甲"), QStringLiteral("乙")}));
        TableView *t = screen->tableView();
        QCOMPARE(t->rectForRow({0, 1}).height(), 40.0);
        auto *cell = qobject_cast<CollaborationCell *>(t->cellForRow({0, 1}));
        QVERIFY(cell);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("乙"));
        QCOMPARE(cell->nameLabel()->textFormat(), Qt::PlainText);
        // The cell has to turn down a selection even when it is set directly, and again after the
        // real tap further down.
        cell->setSelected(true);
        QVERIFY(!cell->isSelected());

        MouseDrag::click(t, t->rectForRow({0, 1}).center().toPoint());
        auto *detail = qobject_cast<CollaborationDetailViewController *>(ui.nav->topViewController());
        QVERIFY(detail);
        QVERIFY(!cell->isSelected());
        QCOMPARE(detail->title(), QStringLiteral("乙"));
        QVERIFY(TestWait::until([&] { return fx.api.count(kDetail) == 1; }));
        // The field is named advuid but carries the merchant's id: "7" is expected here, not "x".
        QCOMPARE(fx.api.lastRequest(kDetail).field("advuid"), "7");
        QVERIFY(detailSettled(detail));
        QCOMPARE(detail->commissionView()->text(), "5%");
    }

    void aPullDownSendsAgainAndTheNewListReplacesTheRows() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->merchants = {merchant("1", "A"), merchant("2", "B")};
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(names(), QStringList({"A", "B"}));
        QVERIFY(!screen->tableView()->footer());
        // Changed only on the server's side; the rows follow after the pull. Had the reply been
        // appended, there would be three names instead of C alone.
        FakeActivities::of(fx.api)->merchants = {merchant("3", "C")};
        pullDown();
        QVERIFY(settled(fx, 2));
        QCOMPARE(names(), QStringList({"C"}));
        QCOMPARE(rows(), 1);
    }

    // The two refusals differ in their code: 2 is reported in an alert, while 1 brings up the
    // login screen and no alert.
    void aFailedListKeepsTheRowsAndShowsTheFailure_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("alert");
        QTest::newRow("refusal") << FakeReply::refuse(2, QStringLiteral("系统繁忙")) << true;
        QTest::newRow("not json") << FakeReply::raw("<html>", 200, "text/html") << true;
        QTest::newRow("http 500") << FakeReply::status(500) << true;
        QTest::newRow("dropped") << FakeReply::drop() << true;
        QTest::newRow("signed out") << FakeReply::refuse(1, QStringLiteral("请先登录")) << false;
    }
    void aFailedListKeepsTheRowsAndShowsTheFailure() {
        QFETCH(FakeReply, reply);
        QFETCH(bool, alert);
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->merchants = {merchant("1", "A")};
        open();
        QVERIFY(settled(fx, 1));
        // Scripted after a good first load, so that there is a row to keep when the refresh fails.
        fx.api.script(kList, reply);
        fx.api.setChecking(false);
        pullDown();
        QVERIFY(settled(fx, 2));
        QCOMPARE(names(), QStringList({"A"}));
        if (alert) {
            // The alert may come after the request has ended, so it is waited for. A failure shows
            // either the alert or the login screen, and each branch checks that the other is
            // absent.
            QVERIFY(TestWait::until([] { return alertShown(); }));
            QVERIFY(!screen->presentedViewController());
        } else {
            QVERIFY(!alertShown());
            QVERIFY(screen->presentedViewController());
            QCOMPARE(screen->presentedViewController()->storyboardIdentifier(),
                     QString("LoginNavController"));
        }
    }

    void theDetailFillsEveryLabelFromTheReply() {
        ApiFixture fx;
        fx.signIn();
        // All these values differ from those openDetail hands over, such as "3%-8%" against "5%",
        // so the labels can only match if they were filled from the reply. The name holds markup,
        // which must appear as typed and not as bold text.
        QJsonObject m{{"id", "9"},
                      {"name", "<b>N</b>"},
                      {"commission", "3%-8%"},
                      {"settlecycle", "M"},
                      {"dataretmech", "R"},
                      {"example", "E"},
                      {"website", "http://w.example.com"},
                      {"logourl", ""}};
        FakeActivities::of(fx.api)->merchants = {m};
        CollaborationDetailViewController *detail = openDetail("9", "9");
        QVERIFY(detailSettled(detail));
        QCOMPARE(detail->nameView()->text(), "<b>N</b>");
        QCOMPARE(detail->nameView()->textFormat(), Qt::PlainText);
        QCOMPARE(detail->commissionView()->text(), "3%-8%");
        QCOMPARE(detail->settlecycleView()->text(), "M");
        QCOMPARE(detail->dataretmechView()->text(), "R");
        QCOMPARE(detail->exampleView()->text(), "E");
        QCOMPARE(detail->websiteView()->text(), "http://w.example.com");
        QVERIFY(!alertShown());
    }

    void aFailedOrEmptyDetailLeavesEmptyLabels_data() {
        // An empty alert text means that none may show, and signIn says whether the login screen
        // is to be presented over the detail.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("signIn");
        QTest::newRow("unknown merchant")
            << FakeReply::refuse(2, QStringLiteral("商家不存在")) << QStringLiteral("商家不存在") << false;
        QTest::newRow("no advObject") << FakeReply::ok() << QString() << false;
        QTest::newRow("empty advObject")
            << FakeReply::ok({{"advObject", QJsonObject()}}) << QString() << false;
        QTest::newRow("signed out") << FakeReply::refuse(1, QStringLiteral("请先登录")) << QString() << true;
    }
    void aFailedOrEmptyDetailLeavesEmptyLabels() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, alert);
        QFETCH(bool, signIn);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kDetail, reply);
        CollaborationDetailViewController *detail = openDetail("5", "5");
        QVERIFY(detailSettled(detail));
        if (!alert.isEmpty())
            QVERIFY(TestWait::until([&] { return alertText() == alert; }));
        else
            QVERIFY(!alertShown());
        // The merchant handed over does have a name and a commission, yet the labels stay empty:
        // they are not filled from it when the reply brings nothing.
        for (QLabel *label : {detail->nameView(), detail->commissionView(), detail->settlecycleView(),
                              detail->dataretmechView(), detail->exampleView()})
            QCOMPARE(label->text(), QString());
        QCOMPARE(detail->websiteView()->text(), QString());
        QCOMPARE(bool(detail->presentedViewController()), signIn);
    }

    // The example is in its caption's font, its first line on the caption's line: both draw "示例"
    // with their ink in the same rows.
    void theExampleReadsAsItsCaption() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->merchants = {merchant("7", QStringLiteral("商家7"))};
        CollaborationDetailViewController *detail = openDetail("7", "7");
        QVERIFY(detailSettled(detail));
        QLabel *caption = detail->exampleCaption();
        QLabel *value = detail->exampleView();
        // Comparing ink makes sense only for the same characters in the same font, so text, size
        // and family are settled first.
        QCOMPARE(value->text(), caption->text());
        QCOMPARE(value->font().pixelSize(), caption->font().pixelSize());
        QCOMPARE(value->font().family(), caption->font().family());
        saveScreenshot(ui.window, "partner-merchant-detail");
        // The labels' geometry() is used as pixel positions in this picture. That holds while both
        // labels lie directly in e1View and one point is one pixel of the grab.
        const QImage card = detail->e1View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The rows of a label's rect that hold ink (a pixel clearly darker than the white card).
        auto inkRows = [&card](const QRect &rect) {
            // First and last inked row, both -1 if there is none. One dark pixel is enough for a
            // row, so the break leaves the inner loop and the scan goes on with the next row: ink
            // in rows 4 to 15 gives {4, 15}. The bounds on the card keep pixel() inside the
            // picture.
            QPair<int, int> rows{-1, -1};
            for (int y = rect.top(); y <= rect.bottom() && y < card.height(); ++y)
                for (int x = rect.left(); x <= rect.right() && x < card.width(); ++x)
                    if (qGray(card.pixel(x, y)) < 200) {
                        if (rows.first < 0)
                            rows.first = y;
                        rows.second = y;
                        break;
                    }
            return rows;
        };
        const QPair<int, int> captionInk = inkRows(caption->geometry());
        const QPair<int, int> valueInk = inkRows(value->geometry());
        // Without this, two labels with no ink would both give {-1, -1} and pass as aligned.
        QVERIFY(captionInk.first >= 0);
        QCOMPARE(valueInk, captionInk);
    }

    void theExampleGrowsTheLabelAndBothViews_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("fits") << 1;
        QTest::newRow("a few lines more") << 8;
        QTest::newRow("far too long") << 200;
    }
    void theExampleGrowsTheLabelAndBothViews() {
        QFETCH(int, lines);
        ApiFixture fx;
        fx.signIn();
        // The refused call leaves the example empty, so the sizes read below are those from before
        // any text was fitted; fitExample is then called directly with the test's own text.
        fx.api.script(kDetail, FakeReply::refuse(2, "x"));
        CollaborationDetailViewController *detail = openDetail("5", "5");
        QVERIFY(detailSettled(detail));
        AlertView::dismissAll();
        const QRect label = detail->exampleView()->geometry();
        const QRect e1 = detail->e1View()->geometry();
        const QRect e2 = detail->e2View()->geometry();
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i);
        const QString example = text.join('\n');
        // Measured in the font the example is shown in.
        const int measured = QFontMetrics(detail->exampleFont())
                                 .boundingRect(QRect(0, 0, label.width(), 500), Qt::TextWordWrap, example)
                                 .height();
        detail->fitExample(example);
        // The branch follows the measured height and not the row's name, since the height of a
        // line depends on the font in use. A text exactly as high as the label still fits and must
        // move nothing.
        if (measured <= label.height()) {
            QCOMPARE(detail->exampleView()->geometry(), label);
            QCOMPARE(detail->e1View()->geometry(), e1);
            QCOMPARE(detail->e2View()->geometry(), e2);
            return;
        }
        // The rectangle given to boundingRect does not limit its result, so the cap is applied
        // here. If a line were 15 high, 8 lines would measure 120 and stay so, while 200 lines
        // would measure 3000 and be cut to 500.
        const int h = qMin(measured, 500);
        QCOMPARE(detail->exampleView()->geometry(), QRect(label.topLeft(), QSize(label.width(), h)));
        QVERIFY(detail->exampleView()->alignment() & Qt::AlignLeft);
        // Label and both views keep their top left corner and width and grow by the same amount: a
        // label of 20 that becomes 120 makes e1 and e2 each 100 higher.
        const int d = h - label.height();
        QCOMPARE(detail->e1View()->geometry(), QRect(e1.topLeft(), QSize(e1.width(), e1.height() + d)));
        QCOMPARE(detail->e2View()->geometry(), QRect(e2.topLeft(), QSize(e2.width(), e2.height() + d)));
        // Makes sure that the longest row really reached the cap.
        if (lines == 200)
            QCOMPARE(h, 500);
    }

    void theWebSiteOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("website");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://www.example.com" << true;
        QTest::newRow("https") << "https://www.example.com/a?b=1" << true;
        // Has both a single and a double "&", the two forms a button's text treats specially.
        QTest::newRow("with &") << "https://www.example.com/a?b=1&c=2&&d" << true;
        QTest::newRow("no scheme") << "www.example.com" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void theWebSiteOpensOnlyWebAddresses() {
        QFETCH(QString, website);
        QFETCH(bool, opened);
        ApiFixture fx;
        fx.signIn();
        QJsonObject m = merchant("4", "D");
        m.insert("website", website);
        FakeActivities::of(fx.api)->merchants = {m};
        CollaborationDetailViewController *detail = openDetail("4", "4");
        QVERIFY(detailSettled(detail));
        // Shown as it is: no "&" read as a shortcut mark, none hidden.
        QCOMPARE(ButtonTitle::of(detail->websiteView()), website);
        // In a Qt button's text "&c" would make Alt+C a shortcut and hide the "&". The raw text
        // may therefore differ from the address, which is why the line above reads it through
        // ButtonTitle.
        QVERIFY(QKeySequence::mnemonic(detail->websiteView()->text()).isEmpty());
        UrlOpener::clearRecord();
        // The button is tried in two ways, by calling its handler, whose result tells whether the
        // address was opened, and by a real click. The record was cleared just before, so it holds
        // what these two did.
        QCOMPARE(detail->urlClick(detail->websiteView()), opened);
        QTest::mouseClick(detail->websiteView(), Qt::LeftButton);
        bool handedOn = false;
        // A recorded address counts only if canOpenURL accepts it, so a row that must not open
        // passes with an empty record or with entries that cannot be opened.
        for (const QUrl &url : UrlOpener::openedURLs())
            handedOn = handedOn || UrlOpener::canOpenURL(url);
        QCOMPARE(handedOn, opened);
        // last() needs a record that is not empty; for these rows the comparison above has already
        // made sure of one entry.
        if (opened)
            QCOMPARE(UrlOpener::openedURLs().last(), QUrl(website));
    }
};

SF_TEST_MAIN(TestPartnerMerchants)
#include "tst_partner_merchants.moc"
