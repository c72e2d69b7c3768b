#pragma once
#include "services/SINAShare.h"

// Weibo sign-in. The answer comes back to the app's Weibo share wrapper, which posts it.
class WeiboLogin : public SINAShare {
    Q_OBJECT
public:
    using SINAShare::SINAShare;
    static void login();
};
