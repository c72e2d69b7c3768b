#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/kits/TaeObjects.h"

class TaeSession;

// The trade kit's sign-in service. Scripted answer "login": "success" (with "userId",
// "authorizationCode", "nick"), "cancel" or "fail", handed back through the URL router.
class ALBBLoginService : public QObject {
    Q_OBJECT
public:
    using SuccessCallback = std::function<void(TaeSession *)>;
    using FailedCallback = std::function<void(const TaeError &)>;

    void logout();
    void showLogin(QObject *viewController, SuccessCallback successCallback, FailedCallback failedCallback);

    // The kit's reply for a pending sign-in.
    void finish(const QString &result, const QVariantMap &values);

private:
    SuccessCallback m_success;
    FailedCallback m_failed;
};
