#pragma once
#include "platform/ui/NavigationController.h"

// A screen that hears of a failure of its own call that it did not show because it was out of
// sight then (HUD::error); the screen base asks again when it is next shown.
class OffScreenFailureListener {
public:
    virtual ~OffScreenFailureListener() = default;
    virtual void failedOffScreen() = 0;

    // Whether the person sees the screen or works in its stack: it is appearing, or its
    // navigation stack is (another tab selected, or a flow presented over it, hides the stack;
    // a screen pushed over it in its own stack, a crop screen say, acts for it).
    static bool inSight(const ViewController *screen) {
        if (!screen)
            return false;
        if (screen->isAppearing())
            return true;
        const NavigationController *stack = screen->navigationController();
        return stack && stack->isAppearing() &&
               stack->viewControllers().contains(const_cast<ViewController *>(screen));
    }
};
