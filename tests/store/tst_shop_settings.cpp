/*
 * Runs the store settings screen, its picture cropping and the covers picker against a local
 * server, and checks the widgets, the requests received, the shared user record and the
 * notifications posted. init builds a new server, user and window for each row, with a plain root
 * screen at the bottom of the stack, so a settings screen that has closed leaves a stack of one. A
 * successful change goes from widget to request, then into the user record, then out as
 * editSiteSuccess, and last closes the screen that asked for it; a refused one leaves that screen
 * open. Answers come later than the actions, so what must happen is waited for, and a probe of the
 * server comes before many of the checks that nothing happened.
 */
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoRequest.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "store/BgActionView.h"
#include "store/BgEditCell.h"
#include "store/BgEditRequest.h"
#include "store/BgEditViewController.h"
#include "store/SetActionView.h"
#include "store/ShopSettingViewController.h"
#include "store/SiteEditViewModel.h"
#include "store/SitePictureEditor.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/QueuedProbe.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ImageCropViewController.h"
#include "widgets/PictureView.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"
#include "widgets/RLoginButton.h"
#include "widgets/TypedTextLimit.h"

// The store settings and the covers picker through their widgets against the local server.
class TestShopSettings : public QObject {
    Q_OBJECT
    ShownScreen m_ui;
    // Made in init and deleted in cleanup, after the window is closed, so the server outlives the
    // screens that talk to it.
    ApiFixture *m_fx = nullptr;
    // Copies of the two observed notifications in the order they came, added by the observers set
    // up in init.
    QList<Notification> m_posted;

    // Asking for the view right after the push makes the form's widgets exist at once, even on a
    // stack that is in no window, such as the second one in onlyTheOpenerActs.
    ShopSettingViewController *open(NavigationController *nav) {
        auto *screen = m_ui.make<ShopSettingViewController>("ShopSettingViewController");
        nav->pushViewController(screen, false);
        screen->view();
        return screen;
    }
    // Each comparison adds 1 or 0, so the result also tells a notification posted twice from one
    // posted once.
    int posts(const QString &name) const {
        int n = 0;
        for (const Notification &p : m_posted)
            n += p.name == name;
        return n;
    }
    static QImage picture(int w, int h) {
        // A new QImage has undefined pixels, so it is filled before use. The tests choose only the
        // size, which matters for the crop ratio.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(200, 60, 60));
        return image;
    }
    // Empty when no alert is on screen, so comparing with an empty string is how the tests check
    // that nothing was shown.
    static QString alertText() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert->message() : QString();
    }
    // Presses a sheet's button: the avatar or the background sheet, by its index.
    void pressSheet(int index) {
        QAbstractButton *button = nullptr;
        // The same index means different things on the two sheets: 3 is cancel on the avatar sheet
        // but the built-in covers on the background sheet. The last branch of each choice takes
        // any remaining index. The casts give the buttons one common type, which the conditional
        // operator needs.
        if (auto *set = m_ui.window->findChild<SetActionView *>())
            button = index == 1 ? static_cast<QAbstractButton *>(set->b1) : index == 2 ? set->b2 : set->b3;
        else if (auto *bg = m_ui.window->findChild<BgActionView *>())
            button = index == 1   ? static_cast<QAbstractButton *>(bg->b1)
                     : index == 2 ? bg->b2
                     : index == 3 ? bg->b3
                                  : bg->b4;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static BgEditViewController *waitForPicker(NavigationController *nav) {
        (void)TestWait::until(
            [nav] { return qobject_cast<BgEditViewController *>(nav->topViewController()); }, 5000);
        // The results of both waits are dropped and the top screen is looked up again instead. A
        // caller gets null when no picker came up, but still gets the picker if its covers have
        // not arrived, so a test that needs the covers notices only in its own checks.
        auto *picker = qobject_cast<BgEditViewController *>(nav->topViewController());
        if (picker)
            (void)TestWait::until([picker] { return !picker->mArrData().isEmpty(); }, 5000);
        return picker;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // The size is set before the window is shown, so the window and its screens are laid out
        // for it.
        Screen::setSize(QSize(375, 667));
        // Timers now run only when a test calls Timer::advance. avatarChange depends on this to
        // look at the screen before its one-second redraw.
        Timer::setManualClock(true);
        m_fx = new ApiFixture;
        m_fx->signIn();
        m_posted.clear();
        for (const char *name : {"editSiteSuccess", "selectUrlSuccess"})
            NotificationCenter::defaultCenter()->addObserver(
                this, name, [this](const Notification &n) { m_posted << n; });
        m_ui.show(new PlaceholderScreen("更多"));
        // Qt reports a focus widget only for an active window, and several tests compare
        // QApplication::focusWidget.
        QApplication::setActiveWindow(m_ui.window);
    }
    void cleanup() {
        // The observers go first, so nothing posted while the window closes reaches the list.
        // Screens are closed and their deferred deletes carried out before the user record and the
        // server disappear.
        NotificationCenter::defaultCenter()->removeObserver(this);
        AlertView::dismissAll();
        m_ui.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A scripted picture that no picker has taken would otherwise be handed to the first
        // picker of a later row.
        ImagePickerController::clearScript();
        UserInfo::clear();
        delete m_fx;
        Timer::setManualClock(false);
    }

    // The record at once, the server's values after the refresh, except for a typed field.
    void refreshKeepsWhatWasTyped() {
        // These values go into the server's record only. The signed-in record still has the old
        // ones, which is how the test tells the first display from the refreshed one.
        m_fx->user->site.insert("shopname", "服务器店名");
        m_fx->user->site.insert("slogan", "服务器口号");
        m_fx->user->account.insert("weixin", "wx_server");
        // The reply is built here, after the inserts above, so it contains them. Its 300 ms delay
        // leaves time to see the old values and type into a field before the answer arrives.
        m_fx->api.scriptOnce("/dt/profile/get/v1",
                             FakeReply::json(m_fx->api.userReply(*m_fx->user, "")).after(300));
        ShopSettingViewController *screen = open(m_ui.nav);
        QCOMPARE(screen->shopnameView()->text(), QStringLiteral("小店1"));
        QCOMPARE(screen->sloganView()->text(), QStringLiteral("好货天天有"));
        screen->sloganView()->setFocus();
        screen->sloganView()->selectAll();
        // Sent as key presses, like a person's typing; QLineEdit::setText would not emit
        // textEdited.
        QTest::keyClicks(screen->sloganView(), "typed");
        QTRY_COMPARE(screen->shopnameView()->text(), QStringLiteral("服务器店名"));
        QCOMPARE(screen->weixinView()->text(), QStringLiteral("wx_server"));
        QCOMPARE(screen->sloganView()->text(), QStringLiteral("typed"));
        // What was typed protects the field, not the record: the record already has the server's
        // slogan while the field keeps "typed" until it is submitted.
        QCOMPARE(UserInfo::sharedInstance()->site()->slogan(), QStringLiteral("服务器口号"));
        saveScreenshot(m_ui.window, "shop-settings");
    }

    // Tapping into a field moves nothing of the form: no keyboard shows over the window, so
    // the screen stays where it is, the pictures below the title bar and the field in sight;
    // at both screen sizes, for each field, and once more after leaving it.
    void focusingAFieldMovesNothing_data() {
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<QString>("field");
        // Two sizes times three fields give six rows. The field text is the object name by which
        // the test finds the line edit.
        for (const QSize size : {QSize(320, 480), QSize(375, 667)})
            for (const char *field : {"shopnameView", "sloganView", "weixinView"})
                QTest::addRow("%s %dx%d", field, size.width(), size.height()) << size << QString(field);
    }
    void focusingAFieldMovesNothing() {
        QFETCH(QSize, screenSize);
        QFETCH(QString, field);
        // init has already shown a window at 375 by 667, so it is closed and shown again at the
        // size of this row.
        m_ui.close();
        Screen::setSize(screenSize);
        m_ui.show(new PlaceholderScreen("更多"));
        QApplication::setActiveWindow(m_ui.window);
        ShopSettingViewController *screen = open(m_ui.nav);
        // The reference frame is taken only after the screen has appeared, so a position from the
        // push itself cannot be mistaken for it.
        QTRY_VERIFY(screen->isAppeared());
        const QRect frame = screen->view()->geometry();
        // The lower edge of the title bar in window coordinates. The pictures and fields below are
        // mapped to the same coordinates, since their own positions are relative to their parents.
        const int barBottom = m_ui.nav->navigationBar()->mapTo(m_ui.window, QPoint(0, 0)).y() +
                              m_ui.nav->navigationBar()->height();
        auto *edit = screen->view()->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        for (int round = 1; round <= 2; ++round) {
            MouseDrag::click(edit, QPoint(20, edit->height() / 2));
            QTRY_VERIFY(edit->hasFocus());
            QTest::qWait(400); // the length of a lift, had there been one
            // Compared through QVERIFY2 so that a failure names the round: 1 is the first tap, 2
            // the tap after the focus was given up.
            const QString at = QString("round %1").arg(round);
            QVERIFY2(screen->view()->geometry() == frame, qPrintable(at));
            QVERIFY2(screen->bgView()->mapTo(m_ui.window, QPoint(0, 0)).y() >= barBottom, qPrintable(at));
            QVERIFY2(screen->avatarView()->mapTo(m_ui.window, QPoint(0, 0)).y() >= barBottom, qPrintable(at));
            const QRect fieldInWindow(edit->mapTo(m_ui.window, QPoint(0, 0)), edit->size());
            // QRect::bottom is the last row inside the rectangle, so in a window 667 high the
            // field may reach row 666 and the comparison has to be strict.
            QVERIFY2(fieldInWindow.top() >= barBottom && fieldInWindow.bottom() < m_ui.window->height(),
                     qPrintable(at));
            // Geometry alone would not show a widget lying over the field; this asks which widget
            // is really on top at its centre.
            QCOMPARE(m_ui.window->childAt(fieldInWindow.center()), static_cast<QWidget *>(edit));
            saveScreenshot(m_ui.window, QStringLiteral("shop-settings-%1-%2x%3")
                                            .arg(field)
                                            .arg(screenSize.width())
                                            .arg(screenSize.height()));
            // Out of the field by a tap on the form's empty part below the buttons.
            MouseDrag::click(m_ui.window, QPoint(10, m_ui.window->height() - 5));
            QTRY_VERIFY(!edit->hasFocus());
            QCOMPARE(screen->view()->geometry(), frame);
        }
    }

    // A refresh without an open id would sign the user out: it changes nothing.
    void refreshWithoutOpenidChangesNothing() {
        // The reply counts as a success and carries a new shop name but no open id. Any part of it
        // being applied would show as "x" in the field or the record.
        m_fx->api.script("/dt/profile/get/v1", FakeReply::ok({{"site", QJsonObject{{"shopname", "x"}}}}));
        ShopSettingViewController *screen = open(m_ui.nav);
        QTRY_COMPARE(m_fx->api.count("/dt/profile/get/v1"), 1);
        QVERIFY(m_fx->probe()); // the refresh's answer has been read by now
        QCOMPARE(screen->shopnameView()->text(), QStringLiteral("小店1"));
        // The session is checked apart from the name: the record and its open id must both still
        // be there.
        QVERIFY(UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo());
        QCOMPARE(UserInfo::sharedInstance()->site()->shopname(), QStringLiteral("小店1"));
        QCOMPARE(alertText(), QString());
    }

    // A refused refresh changes nothing and shows nothing, but code 1 ends the session as for
    // any call of it: the sign-in flow over the screen, nobody signed in. The second account
    // after it the same.
    void refusedRefresh_data() {
        QTest::addColumn<int>("errorcode");
        QTest::newRow("refused") << 7;
        QTest::newRow("signed in no longer") << 1;
    }
    void refusedRefresh() {
        QFETCH(int, errorcode);
        const bool ends = errorcode == 1;
        m_fx->api.script("/dt/profile/get/v1", FakeReply::refuse(errorcode, "请先登录"));
        // The second account goes through the same steps in the same window, so anything the first
        // round left behind would show here.
        for (const QString mobile : {"13800000000", "13911112222"}) {
            m_fx->signIn(mobile);
            // The server's count runs on across both accounts, so each round compares with its own
            // starting value.
            const int before = m_fx->api.count("/dt/profile/get/v1");
            ShopSettingViewController *screen = open(m_ui.nav);
            QTRY_COMPARE(m_fx->api.count("/dt/profile/get/v1"), before + 1);
            QVERIFY(m_fx->probe());
            // The answer has been read by now; this lets work it queued run before the test looks
            // at the result.
            QCoreApplication::processEvents();
            QCOMPARE(alertText(), QString());
            // One line serves both rows: with code 1 the sign-in flow and a missing user are
            // required, with code 7 both are ruled out.
            QCOMPARE(m_ui.nav->presentedViewController() != nullptr, ends);
            QCOMPARE(UserInfo::sharedInstance() == nullptr, ends);
            if (ends) {
                QCOMPARE(m_ui.nav->presentedViewController()->storyboardIdentifier(),
                         QString("LoginNavController"));
                // After a reset the record is asked for once more, and the signed-out user must
                // not come back.
                UserInfo::reset();
                QVERIFY(!UserInfo::sharedInstance());
                // The sign-in flow has to go before the next account's round, which would
                // otherwise find it still presented.
                m_ui.nav->presentedViewController()->dismissViewControllerAnimated(false);
            } else {
                QCOMPARE(screen->shopnameView()->text(), UserInfo::sharedInstance()->site()->shopname());
            }
            // Back to the root screen, so the next round pushes its settings screen on a stack of
            // one.
            m_ui.nav->popToRootViewControllerAnimated(false);
        }
    }

    void blankNameIsRefused() {
        ShopSettingViewController *screen = open(m_ui.nav);
        // Spaces and a tab only: the name is not empty as a string, but counts as missing.
        screen->shopnameView()->setText(QStringLiteral(" \t "));
        QTest::mouseClick(screen->submitButton(), Qt::LeftButton);
        QCOMPARE(alertText(), QStringLiteral("请输入店铺名称！"));
        QVERIFY(closeAlertWithEscape());
        // After the alert is closed the cursor is back in the field that has to be filled in, and
        // the check below shows that no request went out.
        QCOMPARE(QApplication::focusWidget(), screen->shopnameView());
        QCOMPARE(m_fx->api.count("/dt/profile/modify/v1"), 0);
    }

    // Return moves name -> slogan -> WeChat id, then submits: the record is patched,
    // "editSiteSuccess" posted once, the screen popped.
    void submitPatchesPostsAndPops() {
        ShopSettingViewController *screen = open(m_ui.nav);
        QTRY_COMPARE(m_fx->api.count("/dt/profile/get/v1"), 1);
        screen->shopnameView()->setFocus();
        screen->shopnameView()->setText(QStringLiteral("新店名"));
        QTest::keyClick(screen->shopnameView(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->sloganView());
        screen->sloganView()->clear();
        QTest::keyClick(screen->sloganView(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->weixinView());
        QTest::keyClicks(screen->weixinView(), "wx9");
        QTest::keyClick(screen->weixinView(), Qt::Key_Return);
        // The Return above has already submitted. This click falls into the running request and
        // must not start a second one, which the count of 1 below confirms.
        QTest::mouseClick(screen->submitButton(), Qt::LeftButton); // locked meanwhile
        QTRY_COMPARE(m_ui.nav->viewControllers().size(), 1);
        QCOMPARE(m_fx->api.count("/dt/profile/modify/v1"), 1);
        const FakeRequest got = m_fx->api.lastRequest("/dt/profile/modify/v1");
        QCOMPARE(got.field("shopname"), QStringLiteral("新店名"));
        // A cleared slogan has to be sent as an empty field. Asking for its presence separately
        // matters because field reads as empty here, and the test must tell an empty slogan from
        // one left out of the request.
        QVERIFY(got.has("slogan"));
        QCOMPARE(got.field("slogan"), QString());
        QCOMPARE(got.field("weixin"), QStringLiteral("wx9"));
        // A field this form does not edit stays out of the request.
        QVERIFY(!got.has("invitecode"));
        UserInfo *user = UserInfo::sharedInstance();
        QCOMPARE(user->site()->shopname(), QStringLiteral("新店名"));
        QCOMPARE(user->site()->slogan(), QString(""));
        QCOMPARE(user->account()->weixin(), QStringLiteral("wx9"));
        QCOMPARE(posts("editSiteSuccess"), 1);
        // The notification carries the user record itself. Both sides are turned into QObject
        // pointers, so this compares identity and not content.
        QCOMPARE(m_posted.last().object.value<QObject *>(), static_cast<QObject *>(user));
    }

    // Every call is a GET, and a front takes a request line of 8 KB at most. Each of the store's
    // texts, typed or pasted as long as its field takes, all in Chinese, goes out in one call the
    // front takes: a 1,000-character slogan is held to what fits.
    void theStoreTextsFitACall() {
        // A Chinese character such as this one is three bytes in UTF-8 and nine once
        // percent-encoded, so 1,000 of them need 9,000 bytes and cannot fit in 8,192. All three
        // fields go out together at 27 bytes per character of their limit, so kMaxLength could not
        // rise much above 300 before this test fails.
        m_fx->api.limitRequestLine(8192);
        ShopSettingViewController *screen = open(m_ui.nav);
        QTRY_COMPARE(m_fx->api.count("/dt/profile/get/v1"), 1);
        const QString typed(1000, QChar(0x957F)); // 长
        for (QLineEdit *field : {screen->shopnameView(), screen->sloganView(), screen->weixinView()}) {
            field->setFocus();
            field->selectAll();
            // Text reaches a line edit by different routes, and the limit has to hold on each: the
            // slogan comes as a committed input method text, the other two through insert. Both
            // replace the selected old text.
            if (field == screen->sloganView()) {
                // Chinese comes through the input method.
                QInputMethodEvent composed;
                composed.setCommitString(typed);
                QCoreApplication::sendEvent(field, &composed);
            } else {
                field->insert(typed); // pasted
            }
            // The text is cut at its end: what remains are its first kMaxLength characters.
            QCOMPARE(field->text(), typed.left(TypedTextLimit::kMaxLength));
        }
        QTest::mouseClick(screen->submitButton(), Qt::LeftButton);
        // A stack of one means the save went through and the settings screen was popped; a refused
        // request would have kept it open.
        QTRY_COMPARE(m_ui.nav->viewControllers().size(), 1);
        const FakeRequest got = m_fx->api.lastRequest("/dt/profile/modify/v1");
        QCOMPARE(got.field("slogan"), typed.left(TypedTextLimit::kMaxLength));
        QCOMPARE(UserInfo::sharedInstance()->site()->slogan(), typed.left(TypedTextLimit::kMaxLength));
    }

    // A front stricter still answers 414: the save says the text is too long, and what was typed
    // stays for the person to shorten.
    void aTextTooLongForTheFrontSaysSo() {
        // The slogan below has 100 characters of nine encoded bytes each, about 900 in all, so the
        // save exceeds this limit while the short profile request still passes.
        m_fx->api.limitRequestLine(600);
        ShopSettingViewController *screen = open(m_ui.nav);
        QTRY_COMPARE(m_fx->api.count("/dt/profile/get/v1"), 1);
        const QString slogan(100, QChar(0x957F));
        screen->sloganView()->setFocus();
        screen->sloganView()->selectAll();
        screen->sloganView()->insert(slogan);
        const QString text = "填写的内容太长，请删减后再试。";
        // Has to be registered before the click that causes the warning. QTest then keeps the
        // message out of the output, and fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：/dt/profile/modify/v1 " + text));
        QTest::mouseClick(screen->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(alertText(), text);
        // One request only: a refusal for length is not tried again with the same text.
        QCOMPARE(m_fx->api.count("/dt/profile/modify/v1"), 1);
        QCOMPARE(m_ui.nav->topViewController(), screen);
        QCOMPARE(screen->sloganView()->text(), slogan);
        QCOMPARE(posts("editSiteSuccess"), 0);
    }

    // Album -> crop -> Done -> upload; a failure keeps the crop screen; a success redraws a
    // second later, patches, posts and pops only the crop screen.
    void avatarChange() {
        ShopSettingViewController *screen = open(m_ui.nav);
        QTRY_COMPARE(m_fx->api.count("/dt/profile/get/v1"), 1);
        QTest::mouseClick(screen->avatarButton(), Qt::LeftButton);
        auto *sheet = m_ui.window->findChild<SetActionView *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->b1->text(), QStringLiteral("从相册选择"));
        QCOMPARE(sheet->b2->text(), QStringLiteral("拍            照"));
        QCOMPARE(sheet->b3->text(), QStringLiteral("取        消"));
        // The picture is laid ready before the sheet's button is pressed, since that press is what
        // opens the picker.
        ImagePickerController::scriptNextPick(picture(640, 480));
        pressSheet(1);
        QVERIFY(screen->isAvatar());
        QTRY_VERIFY(qobject_cast<ImageCropViewController *>(m_ui.nav->topViewController()));
        auto *crop = qobject_cast<ImageCropViewController *>(m_ui.nav->topViewController());
        // An avatar is cropped to a square, whatever the shape of the picture; this one is 640 by
        // 480.
        QCOMPARE(*crop->imageRatio(), 1.0f);
        QVERIFY(!screen->presentedViewController());

        // Scripted for one call, so the first upload is refused and the second, from the same crop
        // screen, gets the server's ordinary answer.
        m_fx->api.scriptOnce("/dt/avatar/upload/v1", FakeReply::refuse(2, "上传太频繁"));
        crop->done();
        QTRY_COMPARE(alertText(), QStringLiteral("上传太频繁"));
        QCOMPARE(m_ui.nav->topViewController(), crop);
        QCOMPARE(posts("editSiteSuccess"), 0);
        // The old alert is cleared before the second attempt, which starts from the crop screen
        // that stayed open.
        AlertView::dismissAll();

        // Pixmap sizes tell the pictures apart: this one must stay until the clock is moved, and
        // the uploaded one is then 180 by 180.
        const QSize before = screen->avatarView()->pixmap().size();
        crop->done();
        QTRY_COMPARE(posts("editSiteSuccess"), 1);
        const FakeRequest got = m_fx->api.lastRequest("/dt/avatar/upload/v1");
        QCOMPARE(got.files.size(), 1);
        QCOMPARE(got.files.first().fileName, QString("avatar.jpg"));
        // The server's record holds the address given to the upload, and the app's record has to
        // end up with the same one.
        const QString url = m_fx->user->account.value("avatar").toString();
        QCOMPARE(UserInfo::sharedInstance()->account()->avatar(), url);
        // Two screens are left, the root and the settings: a picture change closes the crop screen
        // only, where a text submit closes the settings too.
        QTRY_COMPARE(m_ui.nav->viewControllers().size(), 2);
        QCOMPARE(m_ui.nav->topViewController(), screen);
        // The redraw waits one second: until then the new picture is not even asked for.
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(QUrl(url).path()), 0);
        QCOMPARE(screen->avatarView()->pixmap().size(), before);
        // Moves the manual clock by exactly the delay, which fires the redraw; the picture itself
        // still has to be fetched, so the next line waits.
        Timer::advance(1000);
        QTRY_COMPARE(screen->avatarView()->pixmap().size(), QSize(180, 180));
    }

    // A picture the server's front refuses for its size (413) is named too large, for every
    // picture the person uploads; the crop screen stays for another try.
    void aPictureTooLargeIsNamedSo_data() {
        QTest::addColumn<bool>("avatar");
        QTest::addColumn<QString>("path");
        QTest::newRow("avatar") << true << "/dt/avatar/upload/v1";
        QTest::newRow("background") << false << "/dt/bg/upload/v1";
    }
    void aPictureTooLargeIsNamedSo() {
        QFETCH(bool, avatar);
        QFETCH(QString, path);
        ShopSettingViewController *screen = open(m_ui.nav);
        // The sheets differ, but button 1 is the album on both, so one press serves both rows.
        QTest::mouseClick(avatar ? screen->avatarButton() : screen->bgButton(), Qt::LeftButton);
        ImagePickerController::scriptNextPick(picture(800, 420));
        pressSheet(1);
        QCOMPARE(screen->isAvatar(), avatar);
        QTRY_VERIFY(qobject_cast<ImageCropViewController *>(m_ui.nav->topViewController()));
        auto *crop = qobject_cast<ImageCropViewController *>(m_ui.nav->topViewController());
        // The body is HTML and not the JSON an ordinary reply has, so the message shown has to
        // come from the status code.
        m_fx->api.scriptOnce(path, FakeReply::status(413, "<html>413 Request Entity Too Large</html>"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：" + path + " 图片太大，请换一张较小的图片。"));
        crop->done();
        QTRY_COMPARE(alertText(), QStringLiteral("图片太大，请换一张较小的图片。"));
        QCOMPARE(m_fx->api.count(path), 1);
        // The crop screen stays on top and no notification is posted, since the picture was not
        // changed.
        QCOMPARE(m_ui.nav->topViewController(), crop);
        QCOMPARE(posts("editSiteSuccess"), 0);
    }

    // Crop Done with nothing to cut uploads nothing; Cancel pops the crop screen.
    void cropCancelAndNothingToCut() {
        ShopSettingViewController *screen = open(m_ui.nav);
        QTest::mouseClick(screen->bgButton(), Qt::LeftButton);
        ImagePickerController::scriptNextPick(picture(800, 420));
        pressSheet(1);
        QVERIFY(!screen->isAvatar());
        QTRY_VERIFY(qobject_cast<ImageCropViewController *>(m_ui.nav->topViewController()));
        auto *crop = qobject_cast<ImageCropViewController *>(m_ui.nav->topViewController());
        // The cover's ratio of width to height. The picture picked here has it already, as 800 /
        // 420 is about 1.9048.
        QCOMPARE(*crop->imageRatio(), 1.9048f);
        // Calls the crop screen's delegate method with a null image, which is how a cut without a
        // result arrives.
        screen->pictureEditor()->ImageCropViewController(crop, QImage());
        // A wrongly started upload would have reached the server by the time the probe is
        // answered, which makes the count of 0 below mean something.
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count("/dt/bg/upload/v1"), 0);
        crop->cancel();
        QTRY_COMPARE(m_ui.nav->topViewController(), screen);
        // No camera on the desktop: nothing happens.
        QTest::mouseClick(screen->bgButton(), Qt::LeftButton);
        pressSheet(2);
        // Lets queued calls run first, so a picker opened a moment later than the click would also
        // be noticed.
        QVERIFY(queuedCallsRan());
        QVERIFY(!screen->presentedViewController());
        QCOMPARE(m_ui.nav->topViewController(), screen);
    }

    void coverCellSizes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("itemWidth");
        QTest::addColumn<double>("itemHeight");
        // Both rows fit a width of (screen - 60) / 3 and a height of 0.53 times that width: 375
        // gives 315 / 3 = 105 and 55.65, and 320 gives 260 / 3 = 86.67 and 45.93.
        QTest::newRow("320") << 320 << 86.67 << 45.93;
        QTest::newRow("375") << 375 << 105.0 << 55.65;
    }
    void coverCellSizes() {
        QFETCH(int, width);
        QFETCH(double, itemWidth);
        QFETCH(double, itemHeight);
        Screen::setSize(QSize(width, 568));
        auto *picker = m_ui.make<BgEditViewController>("BgEditViewController");
        m_ui.nav->pushViewController(picker, false);
        QTRY_COMPARE(picker->mArrData().size(), FakeStore::CoverCount);
        const QSizeF size = picker->sizeForItem(picker->cv(), IndexPath{0, 0});
        // The exact width for 320 goes on without end, so both sizes are rounded to two decimals
        // before they are compared.
        QCOMPARE(qRound(size.width() * 100) / 100.0, itemWidth);
        QCOMPARE(qRound(size.height() * 100) / 100.0, itemHeight);
        QCOMPARE(picker->insetForSection(picker->cv(), 0), QMarginsF(10, 10, 10, 10));
    }

    // The mark sits on the record's cover and moves only after a successful change; the
    // picker closes only then.
    void coverChange() {
        const QStringList covers = FakeStore::of(m_fx->api)->coverUrls();
        // The same cover is set in the app's record and in the server's, so the refresh on opening
        // cannot move the mark.
        UserInfo::modifyBg(covers.at(1));
        m_fx->user->site.insert("bgurl", covers.at(1));
        ShopSettingViewController *screen = open(m_ui.nav);
        QTest::mouseClick(screen->bgButton(), Qt::LeftButton);
        auto *sheet = m_ui.window->findChild<BgActionView *>();
        QVERIFY(sheet);
        QCOMPARE(QStringList({sheet->b1->text(), sheet->b2->text(), sheet->b3->text(), sheet->b4->text()}),
                 QStringList({"从相册选择", "拍照", "内置封面", "取消"}));
        pressSheet(3);
        BgEditViewController *picker = waitForPicker(m_ui.nav);
        QVERIFY(picker);
        QCoreApplication::processEvents();
        // Lists the rows whose mark is not hidden; an unwanted second mark would show as a longer
        // list. The picker is captured by reference because the variable is given a new picker
        // near the end of the test, and the lambda has to follow it. Only cells in view are looked
        // at.
        auto marked = [&picker] {
            QList<int> rows;
            for (CollectionCell *cell : picker->cv()->visibleCells())
                if (!static_cast<BgEditCell *>(cell)->imgSel->isHidden())
                    rows << picker->cv()->indexPathForCell(cell).row;
            return rows;
        };
        QCOMPARE(marked(), QList<int>{1});
        saveScreenshot(m_ui.window, "covers");

        m_fx->api.scriptOnce("/dt/bg/modify/v1", FakeReply::refuse(2, "封面不存在"));
        // The same choice is made twice: the first is refused and must leave mark and picker
        // alone, the second is accepted.
        picker->didSelectItem(picker->cv(), IndexPath{0, 4});
        QTRY_COMPARE(alertText(), QStringLiteral("封面不存在"));
        QCOMPARE(m_ui.nav->topViewController(), picker);
        QCOMPARE(marked(), QList<int>{1});
        AlertView::dismissAll();

        picker->didSelectItem(picker->cv(), IndexPath{0, 4});
        QTRY_COMPARE(m_ui.nav->topViewController(), screen);
        // The change has to arrive on both sides, in the app's record and in the server's.
        QCOMPARE(UserInfo::sharedInstance()->site()->bgurl(), covers.at(4));
        QCOMPARE(m_fx->user->site.value("bgurl").toString(), covers.at(4));
        QCOMPARE(posts("editSiteSuccess"), 1);
        // Choosing a cover posts this whether or not the server accepts it, so the refused attempt
        // counts too. The saved change above is posted once.
        QCOMPARE(posts("selectUrlSuccess"), 2);

        // Shown again, the picker marks the new cover.
        QTest::mouseClick(screen->bgButton(), Qt::LeftButton);
        pressSheet(3);
        picker = waitForPicker(m_ui.nav);
        QVERIFY(picker);
        QCoreApplication::processEvents();
        QCOMPARE(marked(), QList<int>{4});
    }

    // Settings open on two stacks, each with its picker: a cover sends one change, from the
    // picker's opener, and only that picker closes; a second tap's success pops nothing more.
    void onlyTheOpenerActs() {
        // This stack is in no window and has no parent, so the test keeps it alive and deletes it
        // itself at the end.
        auto *other = new NavigationController(new PlaceholderScreen("首页"));
        other->view();
        ShopSettingViewController *first = open(m_ui.nav);
        ShopSettingViewController *second = open(other);
        first->pictureEditor()->bgClick();
        // pressSheet looks in the shown window only. The second screen's sheet is expected there
        // as well, although its own stack is not shown.
        pressSheet(3);
        BgEditViewController *pickerA = waitForPicker(m_ui.nav);
        QVERIFY(pickerA);
        AlertView::dismissAll();
        second->pictureEditor()->bgClick();
        pressSheet(3);
        QTRY_VERIFY(qobject_cast<BgEditViewController *>(other->topViewController()));
        auto *pickerB = qobject_cast<BgEditViewController *>(other->topViewController());

        // Two quick taps in the first picker.
        const QString cover = FakeStore::of(m_fx->api)->coverUrls().at(6);
        // Nothing handles events between the two calls, so the second arrives before the first can
        // have been answered.
        pickerA->selectUrlSuccess(cover);
        pickerA->selectUrlSuccess(cover);
        QTRY_COMPARE(m_ui.nav->topViewController(), first);
        // The picker closes on the first success, so the request is waited for separately, and the
        // probe after it gives a late second success the chance to pop one screen too many.
        QVERIFY(ApiFixture::waitForOutcome(first->siteEditViewModel()->bgEditRequest()));
        QVERIFY(m_fx->probe());
        // The number is left open: the second tap may or may not send a change of its own, and the
        // test asks only that it closes nothing more.
        QVERIFY(m_fx->api.count("/dt/bg/modify/v1") >= 1);
        // The other settings screen must not have reacted to a choice made in a picker it did not
        // open, so its request is untouched and has no output.
        QCOMPARE(second->siteEditViewModel()->bgEditRequest()->state(), 0);
        QVERIFY(!second->siteEditViewModel()->bgEditRequest()->hasOutput());
        // The root and the first settings screen remain; a second pop would have left only the
        // root.
        QCOMPARE(m_ui.nav->viewControllers().size(), 2);
        QCOMPARE(other->topViewController(), pickerB);
        QCOMPARE(UserInfo::sharedInstance()->site()->bgurl(), cover);
        delete other;
    }
};

SF_TEST_MAIN(TestShopSettings)
#include "tst_shop_settings.moc"
