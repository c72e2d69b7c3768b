/*
 * Imitates the WeChat kit: requests are recorded on one shared KitStandIn, and scripted answers
 * come back as URLs. registerApp has to run first, because the registered id is the scheme that
 * sendReq puts on the reply URL and that handleOpenURL recognises. The outcome travels in the
 * query, which handleOpenURL turns into a response object for the delegate.
 */
#include "platform/kits/WXApi.h"

#include <QUrlQuery>

#include "platform/kits/KitStandIn.h"

namespace {
QString &registeredId() {
    static QString id;
    return id;
}
} // namespace

KitStandIn *WXApi::standIn() {
    static KitStandIn kit("wechat", "com.tencent.xin");
    return &kit;
}

bool WXApi::registerApp(const QString &appid, const QString &description) {
    registeredId() = appid;
    standIn()->record("registerApp", {{"appid", appid}, {"description", description}});
    return true;
}

bool WXApi::isWXAppInstalled() {
    return standIn()->installed();
}

bool WXApi::isWXAppSupportApi() {
    return standIn()->installed() && standIn()->answer("supportApi", true).toBool();
}

QString WXApi::getWXAppInstallUrl() {
    return "https://itunes.apple.com/cn/app/id414478124";
}

bool WXApi::sendReq(const WXBaseReq &req) {
    KitStandIn *kit = standIn();
    QUrl back;
    back.setScheme(registeredId());
    back.setHost("wechat");
    QUrlQuery q;
    if (auto *send = dynamic_cast<const SendMessageToWXReq *>(&req)) {
        kit->record("sendReq", {{"scene", send->scene},
                                {"bText", send->bText},
                                {"title", send->message.title},
                                {"description", send->message.description},
                                {"webpageUrl", send->message.mediaObject.webpageUrl},
                                {"thumbWidth", send->message.thumbImage.width()},
                                {"thumbHeight", send->message.thumbImage.height()},
                                {"thumb", send->message.thumbImage}});
        // The request is recorded before this check, so a refused one still shows in the record.
        if (!kit->installed() || !kit->answer("sendReq", true).toBool())
            return false;
        if (kit->hasAnswer("sendResp")) {
            q.addQueryItem("type", "send");
            q.addQueryItem("errCode", QString::number(kit->answer("sendResp").toInt()));
        }
    } else if (auto *auth = dynamic_cast<const SendAuthReq *>(&req)) {
        kit->record("sendAuthReq", {{"scope", auth->scope}, {"state", auth->state}});
        if (!kit->installed() || !kit->answer("sendReq", true).toBool())
            return false;
        if (kit->hasAnswer("authResp")) {
            // An empty map still produces a reply, with errCode 0 and an empty code.
            const QVariantMap a = kit->answer("authResp").toMap();
            q.addQueryItem("type", "auth");
            q.addQueryItem("errCode", QString::number(a.value("errCode").toInt()));
            q.addQueryItem("code", a.value("code").toString());
            // Unless the script sets a state, the request's own is echoed, so the caller can match
            // the reply to its request.
            q.addQueryItem("state", a.value("state", auth->state).toString());
        }
    } else {
        return false;
    }
    if (!q.isEmpty()) {
        back.setQuery(q);
        kit->handBack(back);
    }
    return true;
}

bool WXApi::handleOpenURL(const QUrl &url, WXApiDelegate *delegate) {
    // QUrl keeps schemes in lower case, so an id with capitals matches only when case is ignored.
    // The empty id is ruled out first, or a URL without a scheme would match it.
    if (registeredId().isEmpty() || url.scheme().compare(registeredId(), Qt::CaseInsensitive) != 0)
        return false;
    const QUrlQuery q(url);
    const QString type = q.queryItemValue("type");
    if (delegate && type == "send") {
        SendMessageToWXResp resp;
        resp.errCode = q.queryItemValue("errCode").toInt();
        delegate->onResp(resp);
    } else if (delegate && type == "auth") {
        SendAuthResp resp;
        resp.errCode = q.queryItemValue("errCode").toInt();
        resp.code = q.queryItemValue("code");
        resp.state = q.queryItemValue("state");
        delegate->onResp(resp);
    }
    // Also true for a null delegate or an unknown type: the scheme alone decides that the URL
    // belongs here.
    return true;
}
