/*
 * Fills the storyboard "Main" with factories for screens and with the segues between them, so
 * other code can ask for a screen by identifier without knowing its class. The feature modules
 * register first, then the sign-in and account screens, then placeholders for identifiers still
 * free, then the tab frame, and last the segues. Identifiers and source classes are plain strings
 * that the compiler cannot match against each other, so renaming a screen means changing its
 * registration, its segues and the code that instantiates it together.
 */
#include "app/MainStoryboard.h"

#include <QList>
#include <utility>

#include "account/AuthViewController.h"
#include "account/Binding1ViewController.h"
#include "account/Binding2ViewController.h"
#include "account/ChangepwdViewController.h"
#include "account/FindPasswordViewController.h"
#include "account/LoginNavControllerViewController.h"
#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "account/Register1ViewController.h"
#include "account/Register4ViewController.h"
#include "account/RegisterSegue.h"
#include "app/BaseNavigationController.h"
#include "app/MessagesScreens.h"
#include "app/PlaceholderScreen.h"
#include "app/ShellScreens.h"
#include "goods/GoodsScreens.h"
#include "money/MoneyScreens.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "screens/WebViewController.h"
#include "store/StoreScreens.h"

void MainStoryboard::registerAll() {
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call that comes back here during the registration returns
    // at once. The flag has no lock.
    done = true;
    Storyboard *board = Storyboard::storyboardWithName("Main");
    // Feature screens first: they take the identifiers the placeholders would stand in for.
    StoreScreens::registerScreens(board);
    MoneyScreens::registerScreens(board);
    GoodsScreens::registerScreens(board);
    MessagesScreens::registerScreens(board);

    // Screens (identifier -> factory). Placeholders stand for screens still to come.
    board->registerViewController("LoginNavController", [board] {
        // Runs when the flow is instantiated, not during registration, so LoginViewController may
        // be registered further down. MainViewController::gate() casts the result to
        // NavigationController to push the open-store screen onto it, so this factory has to keep
        // returning a navigation controller.
        auto *flow = new LoginNavControllerViewController(
            board->instantiateViewControllerWithIdentifier("LoginViewController"));
        BaseNavigationController::applyBarLook(flow->navigationBar());
        return flow;
    });
    board->registerViewController<LoginViewController>("LoginViewController");
    board->registerViewController<Register1ViewController>("Register1ViewController");
    board->registerViewController<Register4ViewController>("Register4ViewController");
    board->registerViewController<Binding1ViewController>("Binding1ViewController");
    board->registerViewController<Binding2ViewController>("Binding2ViewController");
    board->registerViewController<FindPasswordViewController>("FindPasswordViewController");
    board->registerViewController<ChangepwdViewController>("ChangepwdViewController");
    board->registerViewController<AuthViewController>("AuthViewController");
    board->registerViewController<MyViewController>("MyViewController");
    board->registerViewController<WebViewController>("WebViewController");
    // Screens still to come.
    const QList<std::pair<const char *, const char *>> toCome = {{"ProductIndexViewController", "商品库"},
                                                                 {"ProductViewController", "商品列表"},
                                                                 {"VisitRecordViewController", "访客统计"},
                                                                 {"MyShareViewController", "分享记录"}};
    for (const auto &[id, title] : toCome) {
        // The factory runs after the loop has moved on, so it captures its own QString copy of the
        // title.
        const QString text = QString::fromUtf8(title);
        // An identifier that a feature has already taken keeps its real screen. This works only
        // while the feature registrations stay above this loop.
        if (!board->hasViewController(id))
            board->registerViewController(id, [text] { return new PlaceholderScreen(text); });
    }
    // The tab frame (initial screen) and its tab roots.
    ShellScreens::registerScreens(board);

    // Segues (source class, identifier -> destination, kind).
    board->registerSegue("LoginViewController", "Register1ViewController", "Register1ViewController",
                         StoryboardSegue::Push);
    board->registerSegue("LoginViewController", "Binding1ViewController", "Binding1ViewController",
                         StoryboardSegue::Push);
    board->registerSegue("Register1ViewController", "Register4ViewController", "Register4ViewController",
                         StoryboardSegue::Push);
    // A custom segue hands the transition to RegisterSegue::perform instead of using the plain
    // push. Its destination is the same identifier that MainViewController::gate() asks for when a
    // signed-in user has no shop name.
    board->registerSegue("Register4ViewController", "Register5ViewController", "Register5ViewController",
                         StoryboardSegue::Custom, &RegisterSegue::perform);
    board->registerSegue("Binding1ViewController", "Binding2ViewController", "Binding2ViewController",
                         StoryboardSegue::Push);
    board->registerSegue("LoginViewController", "FindPasswordViewController", "FindPasswordViewController",
                         StoryboardSegue::Push);
    board->registerSegue("MoreViewController", "ChangepwdViewController", "ChangepwdViewController",
                         StoryboardSegue::Push);
    board->registerSegue("MoreViewController", "MyViewController", "MyViewController", StoryboardSegue::Push);
    board->registerSegue("MoreViewController", "AuthViewController", "AuthViewController",
                         StoryboardSegue::Push);
    // MoreViewController uses the same identifier for its own segue; the source class tells the
    // two apart.
    board->registerSegue("MyViewController", "AuthViewController", "AuthViewController",
                         StoryboardSegue::Push);
    // Here the segue's identifier differs from the destination's: a caller names
    // needAuthViewController and the screen is AuthViewController.
    board->registerSegue("IncomeViewController", "needAuthViewController", "AuthViewController",
                         StoryboardSegue::Push);
}
