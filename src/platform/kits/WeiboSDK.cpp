/*
 * Imitates the Weibo kit on one shared KitStandIn, which records each call and supplies the
 * scripted answers. sendRequest packs a scripted reply as JSON in Base64 into the query of a URL
 * whose scheme is "wb" plus the registered key. handleOpenURL accepts only that scheme, unpacks
 * the payload and gives the delegate a typed response. registerApp has to come first, since both
 * directions depend on the key.
 */
#include "platform/kits/WeiboSDK.h"

#include <QJsonDocument>
#include <QUrlQuery>

#include "platform/kits/KitStandIn.h"

namespace {
QString &registeredKey() {
    static QString key;
    return key;
}

// A part the reply does not carry stays a null text.
void fillAuth(WBAuthorizeResponse &auth, const QVariantMap &r) {
    if (r.contains("accessToken"))
        auth.accessToken = r.value("accessToken").toString();
    if (r.contains("userID"))
        auth.userID = r.value("userID").toString();
}
} // namespace

KitStandIn *WeiboSDK::standIn() {
    static KitStandIn kit("weibo", "com.sina.weibo");
    return &kit;
}

void WeiboSDK::enableDebugMode(bool enabled) {
    standIn()->record("enableDebugMode", {{"enabled", enabled}});
}

bool WeiboSDK::registerApp(const QString &appKey) {
    registeredKey() = appKey;
    standIn()->record("registerApp", {{"appKey", appKey}});
    return true;
}

bool WeiboSDK::isWeiboAppInstalled() {
    return standIn()->installed();
}

bool WeiboSDK::sendRequest(const WBBaseRequest &request) {
    KitStandIn *kit = standIn();
    QString type;
    QVariantMap reply;
    if (auto *send = dynamic_cast<const WBSendMessageToWeiboRequest *>(&request)) {
        kit->record(
            "sendMessage",
            {{"text", send->message.text},
             {"hasImage", send->message.imageObject.has_value()},
             {"imageData", send->message.imageObject ? send->message.imageObject->imageData : QByteArray()},
             {"redirectURI", send->authInfo ? send->authInfo->redirectURI : QString()},
             {"scope", send->authInfo ? send->authInfo->scope : QString()},
             {"access_token", send->access_token},
             {"userInfo", send->userInfo}});
        type = "send";
        reply = kit->answer("sendResp").toMap();
    } else if (auto *auth = dynamic_cast<const WBAuthorizeRequest *>(&request)) {
        kit->record(
            "authorize",
            {{"redirectURI", auth->redirectURI}, {"scope", auth->scope}, {"userInfo", auth->userInfo}});
        type = "auth";
        reply = kit->answer("authResp").toMap();
    } else {
        return false;
    }
    // Checked after recording, so a refused request is still on record while its scripted reply is
    // dropped.
    if (!kit->installed() || !kit->answer("sendRequest", true).toBool())
        return false;
    // Tested before the two inserts below, which would make the map non-empty. With no scripted
    // reply the request is taken, but no URL is handed back.
    if (!reply.isEmpty()) {
        reply.insert("type", type);
        // The user info makes the round trip as JSON, so a value of a type JSON lacks comes back
        // changed: a QDateTime returns as text.
        reply.insert("requestUserInfo", request.userInfo);
        QUrl back;
        back.setScheme("wb" + registeredKey());
        back.setHost("response");
        QUrlQuery q;
        // The URL-safe Base64 alphabet has no "+" or "/", which could be misread in a query. The
        // decoder in handleOpenURL must use the same option.
        q.addQueryItem("payload", QString::fromLatin1(QJsonDocument::fromVariant(reply)
                                                          .toJson(QJsonDocument::Compact)
                                                          .toBase64(QByteArray::Base64UrlEncoding)));
        back.setQuery(q);
        kit->handBack(back);
    }
    return true;
}

bool WeiboSDK::handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate) {
    if (registeredKey().isEmpty() || url.scheme() != "wb" + registeredKey())
        return false;
    // The URL is still claimed when nobody listens, so the caller need not offer it elsewhere.
    if (!delegate)
        return true;
    // A payload that does not parse gives an empty map. Its type is then empty, so the delegate is
    // not called, yet the result is true.
    const QVariantMap r =
        QJsonDocument::fromJson(QByteArray::fromBase64(QUrlQuery(url).queryItemValue("payload").toLatin1(),
                                                       QByteArray::Base64UrlEncoding))
            .toVariant()
            .toMap();
    const QString type = r.value("type").toString();
    // A missing statusCode reads as 0, which is WeiboSDKResponseStatusCodeSuccess.
    const int status = r.value("statusCode").toInt();
    const QVariantMap requestUserInfo = r.value("requestUserInfo").toMap();
    if (type == "send") {
        WBSendMessageToWeiboResponse resp;
        resp.statusCode = status;
        resp.requestUserInfo = requestUserInfo;
        // Either field is enough to attach sign-in data. A reply with only a statusCode leaves
        // authResponse unset.
        if (r.contains("accessToken") || r.contains("userID")) {
            WBAuthorizeResponse auth;
            auth.statusCode = status;
            fillAuth(auth, r);
            resp.authResponse = auth;
        }
        delegate->didReceiveWeiboResponse(resp);
    } else if (type == "auth") {
        WBAuthorizeResponse resp;
        resp.statusCode = status;
        resp.requestUserInfo = requestUserInfo;
        // A sign-in response exposes the request's user info under both names, whereas a share
        // fills only requestUserInfo.
        resp.userInfo = requestUserInfo;
        fillAuth(resp, r);
        delegate->didReceiveWeiboResponse(resp);
    }
    return true;
}
