/*
 * Starts the Taobao kit and runs its sign-in, passing the resulting session on by notification.
 * The constructor starts the kit asynchronously and only logs the outcome; showLogin signs out,
 * opens the sign-in page and reacts in two callbacks.
 */
#include "services/TaoBaoLogin.h"
#include "framework/FeatureContract.h"
#include "platform/ConsoleLog.h"

#include <QDebug>

#include "platform/kits/TaeSDK.h"
#include "platform/kits/TaeSession.h"
#include "platform/system/NotificationCenter.h"

TaoBaoLogin::TaoBaoLogin(QObject *parent) : QObject(parent) {
    TaeSDK::sharedInstance()->asyncInit([] { qCInfo(lcConsole).noquote() << QStringLiteral("初始化成功"); },
                                        [](const TaeError &error) {
                                            qCInfo(lcConsole).noquote()
                                                << QStringLiteral("初始化失败:%1").arg(error.description);
                                        });
}

void TaoBaoLogin::showLogin(QObject *viewController) {
    auto *service = TaeSDK::sharedInstance()->getService<ALBBLoginService>();
    service->logout();
    // Asked after the logout, so true means that a session outlasted it. That only suppresses the
    // log line below; the notification is posted either way.
    const bool stillSignedIn = TaeSession::sharedInstance()->isLogin();
    // A failed sign-in is only logged, so listeners of the notification hear nothing of it.
    service->showLogin(
        viewController,
        [stillSignedIn](TaeSession *session) {
            if (!stillSignedIn)
                qCInfo(lcConsole).noquote()
                    << QStringLiteral("ooooooooooooo%1")
                           .arg(QStringLiteral("登录的用户信息:%1,登录时间:%2")
                                    .arg(session->getUser().nick,
                                         session->getLoginTime().toString(Qt::ISODate)));
            // The variant is made explicitly as a QObject pointer, so a receiver has to read it
            // back as that type and not as TaeSession.
            NotificationCenter::defaultCenter()->postNotificationName(
                Notifications::loginCallBack, QVariant::fromValue<QObject *>(session));
        },
        [](const TaeError &) { qCInfo(lcConsole).noquote() << QStringLiteral("登录失败"); });
}
