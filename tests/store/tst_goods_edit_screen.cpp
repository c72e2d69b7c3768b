/*
 * Types into the goods edit screen and checks the request it sends, the "editGoodsSuccess"
 * notification it posts and where it leaves focus and navigation. init builds a fresh server
 * fixture, a signed-in user with three stored items and a Goods record for each test; open() then
 * pushes the screen over a placeholder, so a navigation stack of one means that the edit screen
 * has closed. Blank titles and failed replies are covered too, and must leave screen and record as
 * they were.
 */
#include <QPlainTextEdit>
#include <QTest>

#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/UserInfo.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "store/Goods.h"
#include "store/KSHEditViewController.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

// Lets the rows of failureKeepsEverything carry a whole scripted reply in a QVariant.
Q_DECLARE_METATYPE(FakeReply)

// Goods editing through its widgets against the local server.
class TestGoodsEditScreen : public QObject {
    Q_OBJECT
    ShownScreen m_ui;
    ApiFixture *m_fx = nullptr;
    Goods *m_goods = nullptr;
    QList<Notification> m_posted;
    QList<QStringList> m_postedGoods; // itemid, title, description of each posted item

    // The record is set before view() is called, so that the text fields can start with its title
    // and description. Asking for the view here makes sure the widgets exist when the test reaches
    // for them.
    KSHEditViewController *open() {
        auto *screen = m_ui.make<KSHEditViewController>("KSHEditViewController");
        screen->setGoods(m_goods);
        m_ui.nav->pushViewController(screen, false);
        screen->view();
        return screen;
    }
    // Gives an empty string both when there is no alert and when the last one has been closed.
    static QString alertText() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert->message() : QString();
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        m_fx = new ApiFixture;
        m_fx->signIn();
        // Needs signIn() first, because the items are stored under the user's openid. Item "2",
        // which the tests edit, has to be one of them.
        FakeStore::of(m_fx->api)->fillStore(m_fx->user->openid, 3);
        m_goods = Model::create<Goods>(this);
        m_goods->setItemid("2");
        m_goods->setTitle("old title");
        m_goods->setDescription("old text");
        m_posted.clear();
        m_postedGoods.clear();
        NotificationCenter::defaultCenter()->addObserver(
            this, "editGoodsSuccess", [this](const Notification &n) {
                m_posted << n;
                // Copies the texts while the notification is delivered, because the posted object
                // may have changed or gone by the time the test looks.
                if (auto *goods = qobject_cast<Goods *>(n.object.value<QObject *>()))
                    m_postedGoods << QStringList{goods->itemid(), goods->title(), goods->description()};
            });
        m_ui.show(new PlaceholderScreen("店铺"));
        // Qt reports a focus widget only for an active window, and the focus checks below depend
        // on that.
        QApplication::setActiveWindow(m_ui.window);
    }
    // The order matters: the screen holds m_goods and talks to the server of m_fx, so it is closed
    // and its deferred deletions are carried out before either of them is deleted.
    void cleanup() {
        NotificationCenter::defaultCenter()->removeObserver(this);
        AlertView::dismissAll();
        m_ui.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_goods;
        UserInfo::clear();
        delete m_fx;
    }

    // Return in the title moves on without a line break; in the description it submits. The
    // title goes as typed, an empty description is sent; the item posted with "editGoodsSuccess"
    // carries both. The screen edits its own copy: the store list puts the texts into its rows.
    void editSucceeds() {
        KSHEditViewController *screen = open();
        QCOMPARE(screen->titleView()->toPlainText(), QString("old title"));
        QCOMPARE(screen->descriptionView()->toPlainText(), QString("old text"));
        screen->titleView()->setFocus();
        screen->titleView()->selectAll();
        QTest::keyClicks(screen->titleView(), " a ");
        QTest::keyClick(screen->titleView(), Qt::Key_Return);
        QCOMPARE(screen->titleView()->toPlainText(), QString(" a "));
        QCOMPARE(QApplication::focusWidget(), screen->descriptionView());
        screen->descriptionView()->clear();
        QTest::keyClick(screen->descriptionView(), Qt::Key_Return);
        // The stack shrinks from two to one when the edit screen closes after the server's answer.
        QTRY_COMPARE(m_ui.nav->viewControllers().size(), 1);
        const FakeRequest got = m_fx->api.lastRequest("/dt/shop/item/modify/v1");
        QCOMPARE(got.field("itemid"), QString("2"));
        QCOMPARE(got.field("title"), QString(" a "));
        // An empty value alone would not show whether the field was sent or left out.
        QVERIFY(got.has("description"));
        QCOMPARE(got.field("description"), QString());
        QCOMPARE(m_posted.size(), 1);
        QCOMPARE(m_postedGoods, (QList<QStringList>{{"2", " a ", ""}}));
        QCOMPARE(m_goods->title(), QString("old title"));
    }

    void blankTitleIsRefused() {
        KSHEditViewController *screen = open();
        // Only spaces and a tab, which counts as blank. The title " a " in editSucceeds passes and
        // keeps its spaces, so blanks matter for the check but are not trimmed.
        screen->titleView()->setPlainText("  \t ");
        QTest::mouseClick(screen->submitButton(), Qt::LeftButton);
        QCOMPARE(alertText(), QStringLiteral("请输入商品标题！"));
        QVERIFY(closeAlertWithEscape());
        // Once the alert is closed the cursor is back in the title, ready for the correction.
        QCOMPARE(QApplication::focusWidget(), screen->titleView());
        QCOMPARE(m_fx->api.count("/dt/shop/item/modify/v1"), 0);
    }

    // A failed edit shows its message, keeps the typed texts and leaves the record unchanged.
    void failureKeepsEverything_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << FakeReply::refuse(2, "商品不存在") << QStringLiteral("商品不存在");
        // The empty text means that the wording is not checked for this row, only that an alert
        // appears.
        QTest::newRow("not JSON") << FakeReply::raw("<html>") << QString();
    }
    void failureKeepsEverything() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        m_fx->api.script("/dt/shop/item/modify/v1", reply);
        KSHEditViewController *screen = open();
        screen->titleView()->setPlainText("new title");
        QTest::mouseClick(screen->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(AlertView::lastAlert() && AlertView::lastAlert()->isShown());
        if (!shown.isEmpty())
            QCOMPARE(alertText(), shown);
        QCOMPARE(m_ui.nav->topViewController(), screen);
        QCOMPARE(screen->titleView()->toPlainText(), QString("new title"));
        QCOMPARE(m_goods->title(), QString("old title"));
        QVERIFY(m_posted.isEmpty());
        // The button has to be usable again, or the user could not retry after a failure.
        QVERIFY(screen->submitButton()->isEnabled());
    }
};

SF_TEST_MAIN(TestGoodsEditScreen)
#include "tst_goods_edit_screen.moc"
