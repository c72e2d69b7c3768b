/*
 * Runs the QQ sign-in through the shared sdkCall object and translates its notifications for the
 * app. loadData() subscribes to success and failure and has to run before login(), or this object
 * misses the answer. Success is passed on as a loginCallBack notification carrying the
 * authorization object; failure ends in an alert.
 */
#include "services/QQLogin.h"
#include "framework/FeatureContract.h"
#include "platform/ConsoleLog.h"

#include <QDebug>

#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "services/sdkCall.h"

// The complete list of permissions that login() asks for in a single authorization.
QStringList QQLogin::permissions() {
    return {"get_user_info",
            "get_simple_userinfo",
            "add_album",
            "add_idol",
            "add_one_blog",
            "add_pic_t",
            "add_share",
            "add_topic",
            "check_page_fans",
            "del_idol",
            "del_t",
            "get_fanslist",
            "get_idollist",
            "get_info",
            "get_other_info",
            "get_repost_list",
            "list_album",
            "upload_pic",
            "get_vip_info",
            "get_vip_rich_info",
            "get_intimate_friends_weibo",
            "match_nick_tips_weibo"};
}

void QQLogin::loadData() {
    sdkCall *call = sdkCall::getinstance();
    // Compares the notification's object with the shared sdkCall, so a success or failure posted
    // under the same name by another sender is ignored.
    auto fromKit = [call](const Notification &n) { return n.object.value<QObject *>() == call; };
    NotificationCenter::defaultCenter()->addObserver(this, Notifications::loginSuccessed,
                                                     [this, fromKit](const Notification &n) {
                                                         if (fromKit(n))
                                                             loginSuccessed();
                                                     });
    NotificationCenter::defaultCenter()->addObserver(this, Notifications::loginFailed,
                                                     [this, fromKit](const Notification &n) {
                                                         if (fromKit(n))
                                                             loginFailed();
                                                     });
}

void QQLogin::login() {
    // The result is not returned here; it arrives through the observers added in loadData().
    sdkCall::getinstance()->oauth()->authorize(permissions());
}

void QQLogin::loginSuccessed() {
    qCInfo(lcConsole).noquote() << QStringLiteral("登陆成功了");
    // Wrapped as a plain QObject pointer, so a receiver reads it with value<QObject *>() and casts
    // it from there.
    NotificationCenter::defaultCenter()->postNotificationName(
        Notifications::loginCallBack, QVariant::fromValue<QObject *>(sdkCall::getinstance()->oauth()));
}

// Posts no notification, so whoever waits for loginCallBack is not told of a failure from here.
void QQLogin::loginFailed() {
    (new AlertView(QStringLiteral("结果"), QStringLiteral("登录失败"), nullptr, QStringLiteral("好的")))
        ->show();
}
