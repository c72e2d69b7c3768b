#pragma once
#include <QObject>
#include <functional>

class UserInfo;

// Tells whoever shows a field of the signed-in user record (a header, a profile, a form) that
// the record changed: replaced by a sign-in, a profile reply or a sign-out, or patched by a
// change that succeeded. Every screen draws the record through follow, so none keeps a copy
// of its own that another screen's change would leave behind.
//   UserInfoChanges::follow(this, [this](UserInfo *user) { fillHeader(user); });
class UserInfoChanges : public QObject {
    Q_OBJECT
public:
    static UserInfoChanges *instance();
    // Runs `show` with the shared record (or null) now and after every change, for as long as
    // `receiver` lives.
    static QMetaObject::Connection follow(QObject *receiver, std::function<void(UserInfo *)> show);
    // The record changed (UserInfo calls it).
    static void announce();

signals:
    void changed();

private:
    using QObject::QObject;
};
