/*
 * Asks the Weibo app to authorise the user, with the redirect address taken from the build
 * settings. Without the app there is nothing to hand the request to, so an alert is shown and
 * nothing is sent.
 */
#include "services/WeiboLogin.h"

#include "BuildSettings.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/ui/AlertView.h"

void WeiboLogin::login() {
    WBAuthorizeRequest request = WBAuthorizeRequest::request();
    request.redirectURI = BuildSettings::weiboRedirectUri;
    request.scope = "all";
    request.userInfo = {{"SSO_From", "SendMessageToWeiboViewController"},
                        {"Other_Info_1", 123},
                        {"Other_Info_2", QVariantList{"obj1", "obj2"}},
                        {"Other_Info_3", QVariantMap{{"key1", "obj1"}, {"key2", "obj2"}}}};
    if (!WeiboSDK::isWeiboAppInstalled()) {
        (new AlertView(QStringLiteral("温馨提示"), QStringLiteral("您尚未没有安装新浪微博客户端"), nullptr,
                       QStringLiteral("确定")))
            ->show();
        return;
    }
    WeiboSDK::sendRequest(request);
}
