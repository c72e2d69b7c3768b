/*
 * Holds the table of the app's screens, with the steps that open each one from a fresh start, and
 * the walk that carries those steps out against a fake server. A row's function receives a
 * ScreenWalk, goes through frame, tab and segue, and returns the controller that ends up on top.
 * After a step the walk waits in settle until the server's replies are written and no new call has
 * started, so the next step finds its opener loaded. A walk changes process-wide state, namely the
 * screen size and the signed-in user, and its destructor resets both, so two walks should not
 * overlap.
 */
#include "support/RegisteredScreens.h"

#include "app/DawnpageViewController.h"
#include "app/MainViewController.h"
#include "framework/BaseViewController.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/Collaboration.h"
#include "goods/taobao/ALProductViewController.h"
#include "money/Bank.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "services/Product.h"
#include "store/Goods.h"
#include "support/TestWait.h"

// The old screen size is read in the initialiser list, before setSize replaces it, so that the
// destructor can put it back. The setting's own data step runs last and can therefore change both
// the sample data and the signed-in user.
ScreenWalk::ScreenWalk(const ScreenRow &row, WalkSetting setting)
    : m_row(row), m_screenBefore(Screen::size()) {
    // The window takes the screen's size when it is made.
    Screen::setSize(setting.screen);
    fx.api.loadSampleData();
    // Connected before the sign-in and the first window, so no request of the walk itself goes
    // uncounted. A probe raises m_received but not m_calls: settle has to wait for its reply, yet
    // must not take its own probe for a new call by the screen.
    QObject::connect(&fx.api, &FakeApi::requestReceived, &fx.api, [this](const FakeRequest &r) {
        ++m_received;
        if (r.path != ApiFixture::probePath)
            ++m_calls;
    });
    QObject::connect(&fx.api, &FakeApi::replyWritten, &fx.api, [this] { ++m_written; });
    if (row.who != ScreenRow::SignedOut) {
        fx.signIn("13800000000");
        if (row.who == ScreenRow::WithoutShop) {
            fx.user->site.insert("shopname", "");
            // The change above is made to the fake server's user. Loading the app's user from a
            // reply built out of it keeps the two sides in agreement.
            UserInfo::initModelFromDictionary(fx.api.userReply(*fx.user));
        }
    }
    if (setting.data)
        setting.data(fx);
}

// Alerts and the window go before the frame is deleted, and the shared user and screen size are
// reset after it, so the frame does not outlive the state it was opened with. Deleting a null main
// does nothing.
ScreenWalk::~ScreenWalk() {
    AlertView::dismissAll();
    ui.close();
    delete main.data();
    // The guide pages live for the process, over the app's one window; this walk's window goes.
    DawnpageViewController::reset();
    UserInfo::clear();
    Screen::setSize(m_screenBefore);
}

ViewController *ScreenWalk::frame(bool armFirst) {
    // Arming comes right before the step that opens the screen, so whatever happened on the way
    // there has already settled.
    if (armFirst)
        arm();
    main = ui.showFirst<MainViewController>();
    settle();
    return top();
}

ViewController *ScreenWalk::tab(int index, bool armFirst) {
    // The home tab opens together with the frame, so for index 0 the arming has to happen inside
    // frame, before the window is shown. On a fresh walk tab(3, true) shows the frame unarmed,
    // settles, arms, and then selects tab 3, while tab(0, true) arms once, ahead of the frame.
    if (!main)
        frame(armFirst && index == 0);
    if (armFirst && index != 0)
        arm();
    main->setSelectedIndex(index);
    settle();
    return top();
}

ViewController *ScreenWalk::segue(ViewController *from, const QString &identifier, const QVariant &sender,
                                  bool armFirst) {
    // A step that failed to open its screen passes null on, so a chain of segues ends in null
    // instead of crashing here.
    if (!from)
        return nullptr;
    if (armFirst)
        arm();
    from->performSegueWithIdentifier(identifier, sender);
    settle();
    return top();
}

// Lets a row pass a controller or a model object directly as the sender. It reaches the segue as a
// QObject pointer inside a QVariant.
ViewController *ScreenWalk::segue(ViewController *from, const QString &identifier, QObject *sender,
                                  bool armFirst) {
    return segue(from, identifier, QVariant::fromValue(sender), armFirst);
}

ViewController *ScreenWalk::top() const {
    if (!main)
        return nullptr;
    ViewController *front = main;
    // Follows the chain of presented controllers to its end, since the one presented last covers
    // the others.
    while (ViewController *over = front->presentedViewController())
        front = over;
    // With nothing presented, the selected tab is what shows. Presented controllers win over the
    // tabs.
    if (front == main)
        front = main->selectedViewController();
    // A loop, because a navigation controller's top may be another one. An empty one yields null,
    // which also ends the loop.
    while (auto *nav = qobject_cast<NavigationController *>(front))
        front = nav->topViewController();
    return front;
}

bool ScreenWalk::settle() {
    // Until a probe's round trip finds no other call started meanwhile.
    for (int round = 0; round < 10; ++round) {
        // If 4 calls were counted here and a reply makes the screen start a fifth while the probe
        // is under way, the comparison below sees 5 against 4 and another round begins. Ten rounds
        // without a quiet one count as a hang too.
        const int before = m_calls;
        // A probe late under load is tried again before it counts as a hang.
        if (!TestWait::until([this] { return m_written >= m_received; }, 20000) ||
            !(fx.probe() || fx.probe() || fx.probe())) {
            // The steps ignore settle's result, so this flag is what remains of a hang. A later
            // round that settles does not clear it.
            hung = true;
            return false;
        }
        // The second condition catches requests that arrived during the probe and are still
        // unanswered.
        if (m_calls == before && m_written >= m_received)
            return true;
    }
    hung = true;
    return false;
}

// Checks one direction: a storyboard identifier without a row is listed, but a row whose
// identifier the storyboard lacks is not.
QStringList screensWithoutRow() {
    QStringList missing;
    for (const QString &id : Storyboard::storyboardWithName("Main")->identifiers())
        if (!registeredScreen(id))
            missing << id;
    return missing;
}

const QList<ScreenRow> &registeredScreens() {
    // Built once, on the first call, and constant from then on, so pointers to its rows stay valid
    // for the rest of the process.
    static const QList<ScreenRow> rows = [] {
        QList<ScreenRow> r;
        auto tab = [](int index) { return [index](ScreenWalk &w) { return w.tab(index, true); }; };
        // The sender is given as a function because it depends on the opener, which does not exist
        // until the row runs. Without one, the segue gets an invalid QVariant.
        auto fromTab = [](int index, const char *segue,
                          std::function<QVariant(ViewController *)> sender = {}) {
            const QString id = QString::fromLatin1(segue);
            return [index, id, sender](ScreenWalk &w) {
                ViewController *opener = w.tab(index);
                return w.segue(opener, id, sender ? sender(opener) : QVariant());
            };
        };
        auto self = [](ViewController *opener) { return QVariant::fromValue<QObject *>(opener); };
        // Looked up once the opener's tab has settled, because the banner comes from the opener.
        auto banner = [](ViewController *opener) {
            return QVariant::fromValue<QObject *>(ScreenWalk::first<Banner>(opener));
        };
        // The tab frame and its roots.
        r << ScreenRow{"MainViewController", [](ScreenWalk &w) { return w.frame(true); }};
        r << ScreenRow{"IndexViewController", tab(0)} << ScreenRow{"KestrelhubViewController", tab(1)}
          << ScreenRow{"OrderViewController", tab(2)} << ScreenRow{"IncomeViewController", tab(3)}
          << ScreenRow{"MoreViewController", tab(4)};
        // From the home tab.
        r << ScreenRow{"HuodongViewController", fromTab(0, "HuodongViewController", [](ViewController *) {
                           return QVariant("huodong");
                       })};
        r << ScreenRow{"ALProductViewController", fromTab(0, "ALProductViewController")};
        r << ScreenRow{"ProductIndexViewController", fromTab(0, "ProductIndexViewController")};
        r << ScreenRow{"ProductViewController", fromTab(0, "ProductViewController", banner)};
        r << ScreenRow{"ProductSearchViewController", fromTab(0, "ProductSearchViewController", banner)};
        r << ScreenRow{"VisitRecordViewController", fromTab(0, "VisitRecordViewController", self)};
        r << ScreenRow{"MyShareViewController", fromTab(0, "MyShareViewController", self)};
        r << ScreenRow{"NotifyViewController", fromTab(0, "NotifyViewController")};
        // A row carries the storyboard identifier of its screen, the step carries the segue's, and
        // the two may differ, as here and for BankViewController below.
        r << ScreenRow{"CashRecordViewController", fromTab(0, "IndexToCashRecordSegue")};
        // The Taobao goods and what they lead to.
        auto fromTaobao = [](const char *segue, std::function<QVariant(ViewController *)> sender = {}) {
            const QString id = QString::fromLatin1(segue);
            return [id, sender](ScreenWalk &w) {
                // The false leaves the Taobao list unarmed on the way, so that arming is left to
                // the segue after it.
                ViewController *list = w.segue(w.tab(0), "ALProductViewController", QVariant(), false);
                return w.segue(list, id, sender ? sender(list) : QVariant());
            };
        };
        r << ScreenRow{"ALCollectListViewController", fromTaobao("ALCollectListViewController")};
        r << ScreenRow{"ALProductSearchViewController", fromTaobao("ALProductSearchViewController")};
        r << ScreenRow{"ALGoodsDetailsViewController", [](ScreenWalk &w) {
                           auto *list = qobject_cast<ALProductViewController *>(
                               w.segue(w.tab(0), "ALProductViewController", QVariant(), false));
                           // The cast gives this return the same type as the last one, which a
                           // lambda without a declared return type requires.
                           if (!list)
                               return static_cast<ViewController *>(nullptr);
                           w.arm();
                           // This screen is opened by a call on the list, not by a segue, so the
                           // row does the arming and settling that segue would do.
                           list->Screencap(ScreenWalk::first<Product>(list));
                           w.settle();
                           // Under load the push may land after the calls have settled.
                           TestWait::until([&] { return w.top() != list; }, 5000);
                           return w.top();
                       }};
        // From the store tab.
        auto goods = [](ViewController *opener) {
            return QVariant::fromValue<QObject *>(ScreenWalk::first<Goods>(opener));
        };
        r << ScreenRow{"ShareShopViewController", fromTab(1, "ShareShopViewController", self)};
        r << ScreenRow{"ShareGoodsViewController", fromTab(1, "ShareGoodsViewController", goods)};
        r << ScreenRow{"KSHEditViewController", fromTab(1, "KSHEditViewController", goods)};
        // From the income tab.
        r << ScreenRow{"CashViewController",
                       fromTab(3, "CashViewController", [](ViewController *) { return QVariant("cash"); })};
        r << ScreenRow{"BankAddViewController", fromTab(3, "BankAddViewController", self)};
        r << ScreenRow{"BankViewController", fromTab(3, "BankCardController", self)};
        r << ScreenRow{"IncomeDetailViewController", fromTab(3, "IncomeDetailViewController")};
        r << ScreenRow{"BankEditViewController", [](ScreenWalk &w) {
                           // Both arguments select tab 3, and their order of evaluation is not
                           // fixed. Whichever runs first builds the frame; the other selects the
                           // same tab again, so the order does not matter.
                           ViewController *banks = w.segue(w.tab(3), "BankCardController", w.tab(3), false);
                           return w.segue(banks, "BankEditViewController", ScreenWalk::first<Bank>(banks));
                       }};
        r << ScreenRow{"BankSelViewController", [](ScreenWalk &w) {
                           ViewController *cash =
                               w.segue(w.tab(3), "CashViewController", QVariant("cash"), false);
                           // The cash screen is both the opener and the sender.
                           return w.segue(cash, "BankSelViewController", cash);
                       }};
        // From "更多".
        for (const char *id :
             {"MyViewController", "AuthViewController", "ChangepwdViewController", "AboutViewController",
              "CollaborationViewController", "ShopSettingViewController"})
            r << ScreenRow{id, fromTab(4, id)};
        r << ScreenRow{"HongBaoViewController", fromTab(4, "HongBaoViewController", self)};
        r << ScreenRow{"CollaborationDetailViewController", [](ScreenWalk &w) {
                           ViewController *list =
                               w.segue(w.tab(4), "CollaborationViewController", QVariant(), false);
                           return w.segue(list, "CollaborationDetailViewController",
                                          ScreenWalk::first<Collaboration>(list));
                       }};
        r << ScreenRow{"BgEditViewController", [](ScreenWalk &w) {
                           ViewController *settings =
                               w.segue(w.tab(4), "ShopSettingViewController", QVariant(), false);
                           return w.segue(settings, "BgEditViewController");
                       }};
        r << ScreenRow{"WebViewController", [](ScreenWalk &w) {
                           auto *more = qobject_cast<BaseViewController *>(w.tab(4));
                           if (!more)
                               return static_cast<ViewController *>(nullptr);
                           w.arm();
                           // The address is built on the fake server's own host, so the page is
                           // requested there and not from the network.
                           more->showUrl(QStringLiteral("http://%1/mapp/msg.htm").arg(w.fx.api.host()),
                                         "问题反馈");
                           w.settle();
                           return w.top();
                       }};
        // Signed out: the sign-in flow the frame presents, and where it leads.
        auto login = [](ScreenWalk &w, bool armFirst) { return w.frame(armFirst); };
        // This row and the next take the same walk, since top looks through navigation controllers
        // to the screen inside.
        r << ScreenRow{"LoginNavController", [login](ScreenWalk &w) { return login(w, true); },
                       ScreenRow::SignedOut};
        r << ScreenRow{"LoginViewController", [login](ScreenWalk &w) { return login(w, true); },
                       ScreenRow::SignedOut};
        auto fromLogin = [login](const char *segue) {
            const QString id = QString::fromLatin1(segue);
            return [id, login](ScreenWalk &w) { return w.segue(login(w, false), id); };
        };
        r << ScreenRow{"Register1ViewController", fromLogin("Register1ViewController"), ScreenRow::SignedOut};
        r << ScreenRow{"Binding1ViewController", fromLogin("Binding1ViewController"), ScreenRow::SignedOut};
        r << ScreenRow{"FindPasswordViewController", fromLogin("FindPasswordViewController"),
                       ScreenRow::SignedOut};
        r << ScreenRow{"Register4ViewController",
                       [login](ScreenWalk &w) {
                           ViewController *one =
                               w.segue(login(w, false), "Register1ViewController", QVariant(), false);
                           // The first registration screen goes along as the sender here, while
                           // the second binding screen below is opened without one.
                           return w.segue(one, "Register4ViewController", one);
                       },
                       ScreenRow::SignedOut};
        r << ScreenRow{"Binding2ViewController",
                       [login](ScreenWalk &w) {
                           ViewController *one =
                               w.segue(login(w, false), "Binding1ViewController", QVariant(), false);
                           return w.segue(one, "Binding2ViewController");
                       },
                       ScreenRow::SignedOut};
        // Signed in without a store: the frame opens the store opening.
        r << ScreenRow{"Register5ViewController", [](ScreenWalk &w) { return w.frame(true); },
                       ScreenRow::WithoutShop};
        return r;
    }();
    return rows;
}

// Returns the first row with this identifier, or null when there is none.
const ScreenRow *registeredScreen(const QString &identifier) {
    for (const ScreenRow &row : registeredScreens())
        if (row.identifier == identifier)
            return &row;
    return nullptr;
}
