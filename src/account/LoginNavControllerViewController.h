#pragma once
#include "platform/ui/NavigationController.h"

// The sign-in flow's navigation stack ("LoginNavController"): the sign-in screen, then
// registration, password reset or phone binding, and at the end the open-store step.
class LoginNavControllerViewController : public NavigationController {
    Q_OBJECT
public:
    using NavigationController::NavigationController;
};
