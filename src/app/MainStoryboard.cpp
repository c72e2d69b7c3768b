#include "app/MainStoryboard.h"

#include "app/PlaceholderScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

void MainStoryboard::registerAll() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Storyboard *board = Storyboard::storyboardWithName("Main");

    // Screens (identifier -> factory). Placeholders stand for screens still to come.
    board->registerViewController("LoginNavController",
                                  [] { return new NavigationController(new PlaceholderScreen("登录")); });
    board->registerViewController("WebViewController", [] { return new PlaceholderScreen; });

    // Segues (source class, identifier -> destination, kind).
}
