#include "framework/UserInfoChanges.h"

#include "framework/UserInfo.h"

UserInfoChanges *UserInfoChanges::instance() {
    // Held for the whole run (still reachable at exit): followers connect to it at any time.
    static UserInfoChanges *changes = new UserInfoChanges;
    return changes;
}

QMetaObject::Connection UserInfoChanges::follow(QObject *receiver, std::function<void(UserInfo *)> show) {
    if (!receiver || !show)
        return {};
    show(UserInfo::sharedInstance());
    return connect(instance(), &UserInfoChanges::changed, receiver,
                   [show = std::move(show)] { show(UserInfo::sharedInstance()); });
}

void UserInfoChanges::announce() {
    emit instance()->changed();
}
