/*
 * Drives the 更多 tab inside the real tab frame with button clicks, drags, notifications and
 * scripted server replies, then checks labels, marks, screens, alerts and stored data. A test
 * builds a local ApiFixture, puts a user record into the shared UserInfo, and calls open(), which
 * fills the two pointers that the helpers work on. The record is in place before open(), so the
 * page is built from it. Alerts, opened URLs, the user record and the frame's counts are shared by
 * the whole process, so init() and cleanup() reset them between tests and between data rows.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "account/AuthViewController.h"
#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "app/ShellScreens.h"
#include "framework/AppSettings.h"
#include "framework/AppStore.h"
#include "framework/FeatureContract.h"
#include "framework/TabRoots.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoRequest.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "store/KestrelhubViewController.h"
#include "store/MyShopHead.h"
#include "store/ShopSettingViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/RLoginButton.h"
#include "widgets/StyledButton.h"
#include "widgets/SwellpullHeaderView.h"

// The "更多" tab as the root of tab 4 of the real tab frame, in a shown window.
class TestMoreTab : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by open() and deleted by cleanup(). The page pointer below is looked up from this frame
    // and never deleted on its own, so both are valid only between those two calls.
    MainViewController *main = nullptr;
    MoreViewController *more = nullptr;

    // Call it after the user record is ready and before any helper that uses the frame or the
    // page. The tab is selected before its root is looked up, and the last check makes sure the
    // page's view exists before a test reads its labels.
    void open() {
        // Past the home tab's one-time tip, which would lie over the whole window.
        UserDefaults::standardUserDefaults()->setBool(true, "IndexTips");
        main = ui.showFirst<MainViewController>();
        QVERIFY(main);
        main->setSelectedIndex(MainViewController::MoreTab);
        more = qobject_cast<MoreViewController *>(main->rootOfTab(MainViewController::MoreTab));
        QVERIFY(more);
        QVERIFY(more->isViewLoaded());
    }
    // Uses the tab constant as an index into the frame's controllers, so the order of the tabs
    // matters here. The top of this stack tells the tests whether a press opened a screen: it is
    // the 更多 page itself as long as nothing was pushed.
    NavigationController *stack() const {
        return qobject_cast<NavigationController *>(main->viewControllers().at(MainViewController::MoreTab));
    }
    // Finds the row by its action string and sends the click straight to that widget, so it works
    // wherever the page is scrolled. The action is the failure message, which shows which row had
    // no button.
    void press(const QString &action) {
        QAbstractButton *button = more->menuButton(action);
        QVERIFY2(button, qPrintable(action));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Gives null both when there was no alert and when the latest one is no longer shown, so tests
    // can use it for "an alert is up" and for "no alert is up".
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    // A newer version on offer, optional or forced.
    static QString bumped() {
        // Raises only the first part, which makes the result newer whatever the other parts are:
        // "1.4.2" becomes "2.4.2". An empty or non-numeric first part counts as 0 and becomes 1.
        QStringList parts = Application::shortVersion().split('.');
        parts[0] = QString::number(parts[0].toInt() + 1);
        return parts.join('.');
    }

private slots:
    // Runs once, before all tests. ShellScreens is used only when the first registration left the
    // "Main" storyboard without the frame's controller, so the frame's screen is not registered a
    // second time.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
        Storyboard *board = Storyboard::storyboardWithName("Main");
        if (!board->hasViewController("MainViewController"))
            ShellScreens::registerScreens(board);
    }
    // The update test compares the complete list of opened URLs, so an entry left by an earlier
    // row would make the next one fail.
    void init() {
        UrlOpener::clearRecord();
        AlertView::dismissAll();
    }
    // Qt Test runs this after each row, also after a failed one, when the test's local ApiFixture
    // has already been destroyed. The frame may be null here if open() never got that far;
    // deleting null does nothing. The record is cleared only after the frame that shows it is
    // gone.
    void cleanup() {
        AlertView::dismissAll();
        delete main;
        ui.close();
        main = nullptr;
        more = nullptr;
        UserInfo::clear();
        MainViewController::resetCounts();
    }

    // The first three rows are three ways of having no name: no key, a JSON null, and only white
    // space. They must look alike and all lead to the identity screen, while a real name closes
    // that way.
    void headerShowsTheRecordAndTheIdentityRowFollowsIt_data() {
        QTest::addColumn<QVariant>("realname");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opensAuth");
        QTest::newRow("missing") << QVariant() << "未实名认证" << true;
        QTest::newRow("null") << QVariant::fromValue(QJsonValue(QJsonValue::Null)) << "未实名认证" << true;
        QTest::newRow("blank") << QVariant(" \t ") << "未实名认证" << true;
        QTest::newRow("name") << QVariant("张三") << "已身份认证：张三" << false;
        QTest::newRow("markup stays text") << QVariant("<b>李</b>") << "已身份认证：<b>李</b>" << false;
    }
    void headerShowsTheRecordAndTheIdentityRowFollowsIt() {
        QFETCH(QVariant, realname);
        QFETCH(QString, shown);
        QFETCH(bool, opensAuth);
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser();
        user.site.insert("shopname", "小美的店");
        // Turns the column back into server data. The JSON null has to be tested first, because a
        // variant holding it is valid too and would otherwise go in as a string. An invalid
        // variant stands for the missing key.
        if (realname.typeId() == QMetaType::QJsonValue)
            user.account.insert("realname", QJsonValue::Null);
        else if (realname.isValid())
            user.account.insert("realname", realname.toString());
        else
            user.account.remove("realname");
        UserInfo::initModelFromDictionary(fx.api.userReply(user));
        open();
        QCOMPARE(more->shopnameView()->text(), "小美的店");
        QCOMPARE(more->realnameView()->text(), shown);
        // Together with the "<b>李</b>" row this keeps a name from being drawn as rich text: the
        // tags have to appear as typed characters.
        QCOMPARE(more->realnameView()->textFormat(), Qt::PlainText);
        QVERIFY(!more->avatarView()->pixmap().isNull()); // the default picture until one arrives
        // With a name on record the press must leave the 更多 page on top of its stack; without one
        // it must push the identity screen.
        press("auth");
        if (opensAuth)
            QCOMPARE(stack()->topViewController()->storyboardIdentifier(), "AuthViewController");
        else
            QCOMPARE(stack()->topViewController(), more);
    }

    // An empty url marks a row that opens a native screen, and then neither address nor title is
    // compared. "API" in an address is a placeholder that the test replaces with the fixture's
    // host, which is known only at run time.
    void eachMenuRowOpensItsScreenOrPage_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::newRow("profile") << "shopSetting"
                                 << "MyViewController"
                                 << ""
                                 << "";
        QTest::newRow("identity") << "auth"
                                  << "AuthViewController"
                                  << ""
                                  << "";
        QTest::newRow("password") << "changepwd"
                                  << "ChangepwdViewController"
                                  << ""
                                  << "";
        QTest::newRow("about") << "about"
                               << "AboutViewController"
                               << ""
                               << "";
        QTest::newRow("red packets") << "notice"
                                     << "HongBaoViewController"
                                     << ""
                                     << "";
        QTest::newRow("partner merchants") << "mall"
                                           << "CollaborationViewController"
                                           << ""
                                           << "";
        QTest::newRow("store settings") << "myShopSetting"
                                        << "ShopSettingViewController"
                                        << ""
                                        << "";
        QTest::newRow("help") << "help"
                              << "WebViewController"
                              << "http://API/dt/help/v1"
                              << "新手帮助";
        // The member id set in the test is "m+1 2". In the query the plus must become %2B and the
        // space %20, giving m%2B1%202; a bare plus could be read back as a space.
        QTest::newRow("feedback") << "recall"
                                  << "WebViewController"
                                  << "http://web.test/mapp/msg.htm?memberid=m%2B1%202"
                                  << "问题反馈";
    }
    // Calls that are not the opened screens' own loads nor the home tab's data and pictures.
    static int callsOfThisTab(ApiFixture &fx) {
        // Whatever is not on this list counts, including the fixture's probe. A screen that starts
        // to load something of its own when opened needs its path added here, or the row that
        // opens it fails.
        int n = 0;
        for (const FakeRequest &r : fx.api.requests())
            if (r.path != "/dt/profile/get/v1" && r.path != "/dt/campaign/list/v1" &&
                r.path != "/dt/shop/indexNew/v2" && !r.path.startsWith("/goods/"))
                ++n;
        return n;
    }
    void eachMenuRowOpensItsScreenOrPage() {
        QFETCH(QString, action);
        QFETCH(QString, screen);
        QFETCH(QString, url);
        QFETCH(QString, title);
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser();
        user.site.insert("shopname", "店");
        user.account.insert("memberid", "m+1 2");
        user.account.remove("realname");
        UserInfo::initModelFromDictionary(fx.api.userReply(user));
        AppSettings::setWebHost("web.test");
        open();
        QVERIFY(fx.probe());
        // Taken after one probe and compared after a second, so the expected + 1 is the second
        // probe's own request. If 3 calls were counted here, 4 are expected at the end, and one
        // stray request from the menu row would make it 5.
        const int otherBefore = callsOfThisTab(fx);
        press(action);
        QTRY_VERIFY(stack()->topViewController() != more);
        ViewController *top = stack()->topViewController();
        QCOMPARE(top->storyboardIdentifier(), screen);
        if (!url.isEmpty()) {
            QCOMPARE(top->property("strUrl").toString(), QString(url).replace("API", fx.api.host()));
            QCOMPARE(top->title(), title);
        }
        // Nothing of this tab asks the server (the profile screen and the merchant list load
        // themselves; the home tab in the frame loads its own data and pictures).
        QVERIFY(fx.probe());
        QCOMPARE(callsOfThisTab(fx), otherBefore + 1);
    }

    void pullDownRedrawsTheRecordWithoutACall() {
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser();
        user.site.insert("shopname", "旧店名");
        UserInfo::initModelFromDictionary(fx.api.userReply(user));
        open();
        // Waits for the pull header to exist, since the drag and the refreshing check below depend
        // on it.
        QTRY_VERIFY(more->header());
        UserInfo::modifyShopname("新店名", "口号", QString());
        QCOMPARE(more->shopnameView()->text(), "新店名"); // the header follows the record at once
        const int before = callsOfThisTab(fx);
        // A finger pull down from the top of the page.
        ScrollView *page = more->sceneView();
        // The finger goes 160 pixels down, from y 40 to y 200. The later points are built on the
        // position returned here, so the move and the release end at the same place.
        const QPoint at = MouseDrag::begin(page, QPoint(160, 40), QPoint(160, 200));
        MouseDrag::moveTo(page, at + QPoint(0, 160));
        MouseDrag::release(page, at + QPoint(0, 160));
        QCOMPARE(more->shopnameView()->text(), "新店名");
        // Checked without waiting: the refresh must be over by the time the release returns, which
        // is possible because the page only redraws the record it already has.
        QVERIFY(!more->header()->isRefreshing());
        QVERIFY(fx.probe());
        QCOMPARE(callsOfThisTab(fx), before + 1);
    }

    void signInAndIdentityRedrawTheHeader() {
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser();
        user.site.insert("shopname", "甲店");
        UserInfo::initModelFromDictionary(fx.api.userReply(user));
        open();
        // The notification carries the name itself. The label is compared right after the post, so
        // the header has to be updated before the post returns.
        NotificationCenter::defaultCenter()->postNotificationName("authSuccess", QStringLiteral("王五"));
        QCOMPARE(more->realnameView()->text(), "已身份认证：王五");

        FakeUser &other = fx.api.makeUser("13900000000");
        other.site.insert("shopname", "乙店");
        // The argument is evaluated first, so the shared record is already the second user's when
        // the observers run. That user has no name on record, so the first user's identity must
        // vanish from the header, and the frame must go to the home tab.
        NotificationCenter::defaultCenter()->postNotificationName(
            "loginSuccess", QVariant::fromValue(UserInfo::initModelFromDictionary(fx.api.userReply(other))));
        QCOMPARE(more->shopnameView()->text(), "乙店");
        QCOMPARE(more->realnameView()->text(), "未实名认证");
        QCOMPARE(main->selectedIndex(), int(MainViewController::HomeTab));
    }

    void marks() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(!more->hasNotice() && !more->hasUpdate());
        QVERIFY(more->noticeDotView()->isHidden() && more->updateDotView()->isHidden());
        // The mark is a flag and a dot, and both are checked. They are set through the page but
        // taken away through the frame's static call, so the page has to follow the frame.
        more->displayNotice();
        QVERIFY(more->hasNotice() && !more->noticeDotView()->isHidden());
        // The home tab clearing the notice count takes the mark away.
        MainViewController::clearInfoNum();
        QVERIFY(!more->hasNotice() && more->noticeDotView()->isHidden());
        // An update declined earlier marks this tab when it is selected.
        main->setHasUpdate(1);
        // Leaves the tab first so that the click on the bar is a real change of tab. Setting the
        // update flag on the frame is not what is tested; the page gets its mark by being
        // selected.
        main->setSelectedIndex(0);
        QTest::mouseClick(main->tabBar(), Qt::LeftButton, {},
                          main->tabBar()->itemRect(MainViewController::MoreTab).center());
        QVERIFY(more->hasUpdate() && !more->updateDotView()->isHidden());
        // Hiding the update only takes the dot away. The page still knows that an update exists,
        // so the flag and the dot must not be treated as one state.
        more->hideUpdate();
        QVERIFY(more->hasUpdate() && more->updateDotView()->isHidden());
    }

    // The update row: the mark goes at once; the alert's buttons, the forced one included.
    void updateAlertAnswers_data() {
        // The same button index means different things: in the optional alert 0 is 取消 and 1 is 更新,
        // while the forced alert has 更新 at 0.
        QTest::addColumn<int>("forceupdate");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("optional, 取消") << 0 << 0 << false;
        QTest::newRow("optional, 更新") << 0 << 1 << true;
        QTest::newRow("forced, 更新") << 1 << 0 << true;
    }
    void updateAlertAnswers() {
        QFETCH(int, forceupdate);
        QFETCH(int, button);
        QFETCH(bool, opens);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(
            "/dt/checkupdate/v1",
            FakeReply::ok({{"version", bumped()}, {"changelog", "新功能"}, {"forceupdate", forceupdate}}));
        open();
        // Puts the mark up first, so that finding it hidden after the press proves that the press
        // removed it. That check does not wait, whereas the alert is waited for.
        more->displayUpdate();
        press("checkUpdate");
        QVERIFY(more->updateDotView()->isHidden());
        QTRY_VERIFY(shownAlert());
        AlertView *alert = shownAlert();
        // Tag 1 is the optional alert and tag 2 the forced one. For the forced row the trace is:
        // forceupdate 1, tag 2, button 0 titled 更新, one opened URL.
        QCOMPARE(alert->tag(), forceupdate ? 2 : 1);
        QCOMPARE(alert->buttonTitleAtIndex(button), button == 0 && !forceupdate ? "取消" : "更新");
        alert->dismissWithClickedButtonIndex(button);
        // Comparing the whole list also catches an address opened twice, and for 取消 an address
        // opened at all.
        QCOMPARE(UrlOpener::openedURLs(), opens ? QList<QUrl>{AppStore::updateUrl()} : QList<QUrl>{});
    }

    // A store-settings save shows at once on 更多's header and on the store tab's header: the
    // name, and on the store tab the WeChat id with its icon; without a pull-down.
    void aStoreSettingsSaveShowsOnEveryHeader() {
        ApiFixture fx;
        fx.signIn();
        fx.user->site.insert("shopname", "旧店名");
        fx.user->account.remove("weixin");
        // The sign-in above happened before the name and the WeChat id were changed, so the record
        // is read again from the changed user. Without this the page would start from the old
        // values.
        UserInfo::initModelFromDictionary(fx.api.userReply(*fx.user));
        // Past the store tab's one-time tip too: over the window it would hold the keyboard.
        UserDefaults::standardUserDefaults()->setBool(true, "KSHTips");
        open();
        // Visits the store tab so that its header exists, with the icon hidden, before the save.
        // The later checks then show that an already loaded header is updated, not one freshly
        // built from the new record.
        main->setSelectedIndex(MainViewController::StoreTab);
        auto *store = qobject_cast<KestrelhubViewController *>(main->rootOfTab(MainViewController::StoreTab));
        QVERIFY(store && store->isViewLoaded());
        QVERIFY(store->kshHeadView()->imgWechat->isHidden()); // no id, no icon
        main->setSelectedIndex(MainViewController::MoreTab);
        QCOMPARE(more->shopnameView()->text(), "旧店名");

        press("myShopSetting");
        auto *settings = qobject_cast<ShopSettingViewController *>(stack()->topViewController());
        QVERIFY(settings);
        QTRY_VERIFY(fx.probe());
        auto *name = settings->view()->findChild<QLineEdit *>("shopnameView");
        auto *weixin = settings->view()->findChild<QLineEdit *>("weixinView");
        QVERIFY(name && weixin);
        // Committed text is inserted into what the field holds, so the old name has to go first.
        // The WeChat field needs no clearing, because that id was removed from the record.
        name->clear();
        for (auto [field, text] :
             {std::pair{name, QString("新店名")}, std::pair{weixin, QString("wx_new")}}) {
            // Chinese text arrives through an input method commit, not through single key presses.
            // The event is sent straight to the field, so it does not depend on keyboard focus.
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QApplication::sendEvent(field, &typed);
        }
        QTest::mouseClick(settings->view()->findChild<QPushButton *>("submitButton"), Qt::LeftButton);
        // The settings screen has to leave by itself after the save. Only then is the number of
        // save requests compared, which must be exactly one.
        QTRY_COMPARE(stack()->topViewController(), more);
        QCOMPARE(fx.api.count("/dt/profile/modify/v1"), 1);
        QCOMPARE(more->shopnameView()->text(), "新店名");
        MyShopHead *head = store->kshHeadView();
        QCOMPARE(head->lbShopTitle->text(), "新店名");
        QCOMPARE(head->lbWechat->text(), "wx_new");
        QVERIFY(!head->imgWechat->isHidden());
        QVERIFY(!shownAlert());
    }

    // A profile asked before an authentication and answered after it does not put the old
    // identity state back: 更多's header and 我的资料 keep the authenticated name.
    void aProfileAskedBeforeAChangeKeepsTheChange() {
        ApiFixture fx;
        fx.signIn();
        open();
        // Holding the reply fixes the order the test is about: the profile is asked, the identity
        // is confirmed, and the old answer arrives last. The count of 1 below proves that the
        // request went out before the authentication began.
        fx.api.hold("/dt/profile/get/v1");
        press("shopSetting");
        auto *profile = qobject_cast<MyViewController *>(stack()->topViewController());
        QVERIFY(profile);
        QTRY_COMPARE(fx.api.count("/dt/profile/get/v1"), 1);
        QTest::mouseClick(profile->authButton(), Qt::LeftButton);
        auto *auth = qobject_cast<AuthViewController *>(stack()->topViewController());
        QVERIFY(auth);
        for (auto [field, text] : {std::pair{auth->nameView(), QString("张三")},
                                   std::pair{auth->cardidView(), QString("11010519491231002X")}}) {
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QApplication::sendEvent(field, &typed);
        }
        QTest::mouseClick(auth->btnSubmit(), Qt::LeftButton);
        QTRY_COMPARE(stack()->topViewController(), profile);
        QCOMPARE(more->realnameView()->text(), "已身份认证：张三");
        // The profile page of before the authentication lands now.
        fx.api.release("/dt/profile/get/v1");
        // The old reply must have been handled before the checks that follow; otherwise they would
        // pass simply because nothing had arrived yet.
        QTRY_VERIFY(profile->userInfoRequest()->succeed());
        QCOMPARE(UserInfo::sharedInstance()->account()->realname(), "张三");
        QCOMPARE(more->realnameView()->text(), "已身份认证：张三");
        QVERIFY(profile->buttonView()->isHidden());
        QVERIFY(!profile->nameView()->isHidden());
        // Asked after the change, the server's record is taken as it is.
        UserInfo::sharedInstance()->account()->setAvatar("kept until the next profile");
        profile->getUserInfo();
        QTRY_VERIFY(profile->userInfoRequest()->succeed());
        QVERIFY(UserInfo::sharedInstance()->account()->avatar() != "kept until the next profile");
    }

    // A tab root not on screen whose refresh is refused shows no alert over 更多, and asks again
    // when it is next shown, where a failure then shows. A row per tab root that makes calls.
    void aBackgroundRefreshFailureWaitsForItsScreen_data() {
        // The paths are those the tab roots ask when they are told of a sign-in. The last column
        // separates the store tab, which asks again but stays silent, from the three that show an
        // alert.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("path");
        // The store tab's reload keeps its rows and says nothing even on screen.
        QTest::addColumn<bool>("alertsOnScreen");
        QTest::newRow("home") << int(MainViewController::HomeTab) << "/dt/shop/indexNew/v2" << true;
        QTest::newRow("store") << int(MainViewController::StoreTab) << "/dt/shop/item/list/v1" << false;
        QTest::newRow("orders") << int(MainViewController::OrdersTab) << "/dt/shop/order/cps/list/v1" << true;
        QTest::newRow("income") << int(MainViewController::IncomeTab) << "/dt/shop/finance/total/v1" << true;
    }
    void aBackgroundRefreshFailureWaitsForItsScreen() {
        QFETCH(int, tab);
        QFETCH(QString, path);
        QFETCH(bool, alertsOnScreen);
        ApiFixture fx;
        fx.signIn();
        open();
        // Every tab but 更多 (which makes no call) has its row.
        QCOMPARE(main->viewControllers().size() - 1, 4);
        // Each root is shown once so that its view is loaded and its first calls are made before
        // any failure is scripted. Alerts left from this round are dismissed below, so a later one
        // can come only from the refused request.
        for (int t : {int(MainViewController::HomeTab), int(MainViewController::StoreTab),
                      int(MainViewController::OrdersTab), int(MainViewController::IncomeTab)}) {
            main->setSelectedIndex(t);
            QTRY_VERIFY(fx.probe());
        }
        main->setSelectedIndex(MainViewController::MoreTab);
        QVERIFY(fx.probe());
        AlertView::dismissAll();
        auto *root = qobject_cast<BaseViewController *>(main->rootOfTab(tab));
        QVERIFY(root && root->isViewLoaded());
        // Scripted only now, with 更多 on screen, so the first loads are not affected. The count
        // that follows is the base for proving that the told root really asked.
        fx.api.script(path, FakeReply::status(429));
        const int before = fx.api.count(path);
        QVERIFY(TabRoots::tell(main, tab, RootOperations::loginSuccess));
        QTRY_VERIFY(fx.api.count(path) > before);
        // This flag is how a failure off screen is remembered. The alert is checked both before
        // and after a probe, so one that comes up slightly late is caught as well.
        QTRY_VERIFY(root->asksAgainWhenShown());
        QVERIFY(!shownAlert());
        QVERIFY(fx.probe());
        QVERIFY(!shownAlert());

        // Counted anew, because the background request has already raised the number. Showing the
        // tab must cause one more request and clear the flag, or the root would ask again on every
        // visit.
        const int asked = fx.api.count(path);
        main->setSelectedIndex(tab);
        QTRY_VERIFY(fx.api.count(path) > asked);
        QVERIFY(!root->asksAgainWhenShown());
        if (!alertsOnScreen) {
            QVERIFY(fx.probe());
            QVERIFY(!shownAlert());
            return;
        }
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), "服务器繁忙，请稍后再试。");
        // Exactly one alert: the failure from the background must not be shown in addition to the
        // one that happened on screen.
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
    }

    void signOutShowsTheSignInFlowOverTheStoreTab() {
        ApiFixture fx;
        UserInfo *user = fx.signIn();
        const QString token = user->openinfo()->accesstoken();
        QVERIFY(!token.isEmpty());
        // The key is worked out while the user is signed in and kept for the end of the test,
        // because the record is gone after signing out.
        const QString perUser = UserInfo::cacheKey("goodsArray");
        ObjectCache::sharedCache()->setObject(QJsonValue("kept"), perUser);
        open();
        // Shows that the token really was stored, which gives the empty result at the end its
        // meaning.
        QCOMPARE(SecureStore::readPassword("accesstoken"), token);
        press("loginOut");
        QVERIFY(!UserInfo::sharedInstance());
        ViewController *flow = main->presentedViewController();
        QVERIFY(flow);
        QCOMPARE(flow->storyboardIdentifier(), "LoginNavController");
        QCOMPARE(main->selectedIndex(), int(MainViewController::StoreTab));
        saveScreenshot(ui.window, "more_signed_out");
        // A restart finds neither the record nor its token; the per-user replies stay.
        UserInfo::reset();
        QVERIFY(!UserInfo::sharedInstance());
        QVERIFY(ObjectCache::sharedCache()->objectForKeyBlocking("UserInfo").isUndefined() ||
                ObjectCache::sharedCache()->objectForKeyBlocking("UserInfo").isNull());
        QVERIFY(SecureStore::readPassword("accesstoken").isEmpty());
        QCOMPARE(ObjectCache::sharedCache()->objectForKeyBlocking(perUser).toString(), "kept");
    }

    // A new account's page starts at its top: the first account signs out far down the page,
    // the next one signs in through the sign-in screen, and a tap where 我的红包 shows at the
    // top opens the red packets; at the narrow screens, where the page scrolls.
    void aNewAccountStartsAtTheTop_data() {
        QTest::addColumn<QSize>("screenSize");
        QTest::newRow("320x480") << QSize(320, 480);
        QTest::newRow("320x568") << QSize(320, 568);
    }
    void aNewAccountStartsAtTheTop() {
        QFETCH(QSize, screenSize);
        // The size is set before open() so that the page is laid out for it. At these heights the
        // content is taller than the screen, which the scrolling below needs.
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        fx.api.makeUser("13900000000");
        open();
        QApplication::setActiveWindow(ui.window);
        ScrollView *page = more->sceneView();
        // The offset of a fresh page is taken as the top instead of assuming zero.
        const QPointF top = page->contentOffset();
        QAbstractButton *redPackets = more->menuButton("notice");
        // The button's centre in window coordinates while the page is at its top. The later click
        // goes to this point of the window and not to the button, so a page left scrolled would
        // put another row under it and open the wrong screen.
        const QPoint redPacketsAt = redPackets->mapTo(ui.window, redPackets->rect().center());
        // Two rounds switch from the first account to the second and back, so the reset is also
        // tested on a page that has been through it once.
        for (int round = 1; round <= 2; ++round) {
            const QString at = QString("round %1").arg(round);
            MouseDrag::wheel(page, QPoint(160, 200), 20);
            // Makes sure that the page has moved by more than 40 before signing out; without real
            // scrolling the check for the top would prove nothing.
            QTRY_VERIFY2(page->contentOffset().y() > top.y() + 40, qPrintable(at));
            QAbstractButton *out = more->menuButton("loginOut");
            MouseDrag::click(out, out->rect().center());
            QTRY_VERIFY(main->presentedViewController());
            // Looked up again at every poll, because the flow can be presented before the sign-in
            // screen is on top. It gives null until both are there.
            auto shownLogin = [this] {
                auto *flow = qobject_cast<NavigationController *>(main->presentedViewController());
                return flow ? qobject_cast<LoginViewController *>(flow->topViewController()) : nullptr;
            };
            QTRY_VERIFY(shownLogin());
            LoginViewController *login = shownLogin();
            for (const auto &[field, text] :
                 {qMakePair(login->userid(), QString(round == 1 ? "13900000000" : "13800000000")),
                  qMakePair(login->userpwd(), QString("123456"))}) {
                field->setFocus();
                field->clear();
                QTest::keyClicks(field, text);
            }
            MouseDrag::click(login->btnLogin(), login->btnLogin()->rect().center());
            // The whole sign-in and the closing of the flow have to fit in here, so it gets 10
            // seconds instead of Qt Test's default of 5.
            QTRY_VERIFY_WITH_TIMEOUT(!main->presentedViewController(), 10000);
            TabBar *bar = main->tabBar();
            MouseDrag::click(bar, bar->itemRect(MainViewController::MoreTab).center());
            QTRY_COMPARE(main->selectedIndex(), int(MainViewController::MoreTab));
            QVERIFY2(page->contentOffset() == top, qPrintable(at));
            saveScreenshot(ui.window, QStringLiteral("more-new-account-%1x%2-%3")
                                          .arg(screenSize.width())
                                          .arg(screenSize.height())
                                          .arg(round));
            MouseDrag::click(ui.window, redPacketsAt);
            QTRY_VERIFY(stack()->topViewController() != more);
            QCOMPARE(stack()->topViewController()->storyboardIdentifier(), QString("HongBaoViewController"));
            // Goes back to the menu page so that the next round finds its buttons on top again.
            stack()->popViewControllerAnimated(false);
            QTRY_COMPARE(stack()->topViewController(), static_cast<ViewController *>(more));
        }
    }

    // The sign-out button is the app's orange button, darker while held.
    void signOutButtonIsOrange() {
        ApiFixture fx;
        fx.signIn();
        open();
        auto *out = qobject_cast<QPushButton *>(more->menuButton("loginOut"));
        QVERIFY(out);
        // Draws the button anew at each call and reads one pixel near the left edge at half
        // height, where the background shows and not the caption.
        const auto fill = [out] { return out->grab().toImage().pixelColor(5, out->height() / 2); };
        QCOMPARE(fill(), Palette::orange);
        // Changes only the look: setDown() emits no click, so the button can be shown as held
        // without signing out.
        out->setDown(true);
        QCOMPARE(fill(), Palette::orangePressed);
        out->setDown(false);
        QCOMPARE(fill(), Palette::orange);
    }

    void screenshot() {
        ApiFixture fx;
        fx.signIn();
        open();
        // Puts the update mark into the picture. The test itself only asks that a file name came
        // back.
        more->displayUpdate();
        QVERIFY(!saveScreenshot(ui.window, "more_tab").isEmpty());
    }
};

// The moc include after this is needed because the class with Q_OBJECT is declared in a source
// file; its meta-object code has to be compiled here.
SF_TEST_MAIN(TestMoreTab)
#include "tst_more_tab.moc"
