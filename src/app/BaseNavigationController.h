#pragma once
#include "app/BufferedNavigationController.h"

// The navigation stack of every tab: the bar on the picture "bg01", opaque, with no shadow line
// and white items.
class BaseNavigationController : public BufferedNavigationController {
    Q_OBJECT
public:
    using BufferedNavigationController::BufferedNavigationController;

    // The app's bar look, also given to the sign-in flow's stack by the storyboard.
    static void applyBarLook(NavigationBar *bar);

    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
    bool prefersStatusBarHidden() const override { return true; }

protected:
    void viewDidLoad() override;
};
