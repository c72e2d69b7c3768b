/*
 * Sends a text, with a picture if one could be had, to Weibo and handles the kit's replies. Both
 * sendLinkContent variants build the text with messageText and end in send, which adds an
 * authorisation request and the token of the wrapper held by AppShares. Replies come in through
 * didReceiveWeiboResponse, which renews the token and user id and settles the share or announces
 * the sign-in.
 */
#include "services/SINAShare.h"
#include "framework/BaseViewController.h"
#include "framework/FeatureContract.h"
#include "platform/ConsoleLog.h"

#include <QBuffer>
#include <QDebug>
#include <QJsonDocument>
#include <QPointer>

#include "BuildSettings.h"
#include "framework/AppSettings.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/system/NotificationCenter.h"
#include "services/AppShares.h"
#include "services/Share.h"
#include "services/ShareIcon.h"

namespace {
// The buffer writes straight into bytes. A null image would leave them empty, so the caller tests
// for that first and sends no picture instead.
QByteArray pngData(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

SINAShare::SINAShare(QObject *parent) : TShare(parent) {
#ifndef NDEBUG
    WeiboSDK::enableDebugMode(true);
#endif
    WeiboSDK::registerApp(BuildSettings::weiboAppKey);
}

SINAShare::~SINAShare() = default;

QString SINAShare::messageText(const QString &description, const QString &url) {
    // A secure link is whole too: "http://" in front of it would break it.
    const bool whole = url.startsWith("http://") || url.startsWith("https://");
    return whole ? description + url : description + "http://" + url;
}

// The title is not part of the message; it serves only the record, and only when there are no
// goods.
void SINAShare::sendLinkContent(int, const QString &title, const QString &description, const QString &icon,
                                const QString &url, QObject *goods) {
    const QString text = messageText(description, url);
    // The goods' values are read now, because the icon arrives later and the lambda must not
    // depend on the goods object still being there.
    const QString itemid = goods ? goods->property("itemid").toString() : QStringLiteral("0");
    const QString hookTitle = goods ? goods->property("title").toString() : title;
    // With no address there is nothing to fetch, so the text goes out at once instead of through a
    // queued callback.
    if (BaseViewController::isBlankString(icon)) {
        send(text, std::nullopt, itemid, hookTitle, icon);
        return;
    }
    // A failed or timed-out fetch gives a null image, which becomes nullopt: the share still goes
    // out, as text only.
    ShareIcon::fetch(icon, this, [=, this](const QImage &image) {
        send(text, image.isNull() ? std::nullopt : std::optional<QByteArray>(pngData(image)), itemid,
             hookTitle, icon);
    });
}

// The share's picture address goes into the record only; no picture is attached.
void SINAShare::sendLinkContent(int, const QString &, const QString &description, const QString &url,
                                const Share &share) {
    send(messageText(description, url), std::nullopt, share.uuid(), share.title(), share.imgsrc());
}

// The share is recorded as soon as the kit accepts the request, before Weibo's reply is known. A
// refused request leaves no record.
void SINAShare::send(const QString &text, const std::optional<QByteArray> &image, const QString &itemid,
                     const QString &title, const QString &imgurl) {
    WBMessageObject message = WBMessageObject::message();
    message.text = text;
    if (image)
        message.imageObject = WBImageObject{*image};
    WBAuthorizeRequest authRequest = WBAuthorizeRequest::request();
    authRequest.redirectURI = "http://" + AppSettings::webHost();
    authRequest.scope = "all";
    // Every Weibo share carries the token of the app's own wrapper, which hears the replies.
    SINAShare *app = AppShares::sinaShare();
    WBSendMessageToWeiboRequest request =
        WBSendMessageToWeiboRequest::requestWithMessage(message, authRequest, app->wbtoken());
    request.userInfo = {{"ShareMessageFrom", "IOS"}};
    if (WeiboSDK::sendRequest(request))
        saveShare(itemid, title, imgurl, "sina");
}

// The reply's dynamic type picks the branch, and a reply of another type is ignored.
void SINAShare::didReceiveWeiboResponse(const WBBaseResponse &response) {
    if (auto *send = dynamic_cast<const WBSendMessageToWeiboResponse *>(&response)) {
        if (send->statusCode == WeiboSDKResponseStatusCodeSuccess)
            uploadShare();
        else
            clearShare();
        // A share reply can carry fresh sign-in data, which is taken whatever the status code. A
        // null field keeps the value already held, so a partial answer does not wipe the token or
        // the user id.
        if (send->authResponse) {
            if (!send->authResponse->accessToken.isNull())
                m_wbtoken = send->authResponse->accessToken;
            if (!send->authResponse->userID.isNull())
                m_wbCurrentUserID = send->authResponse->userID;
        }
    } else if (auto *auth = dynamic_cast<const WBAuthorizeResponse *>(&response)) {
        qCInfo(lcConsole).noquote() << QStringLiteral("回调成功啊   %1")
                                           .arg(QString::fromUtf8(QJsonDocument::fromVariant(auth->userInfo)
                                                                      .toJson(QJsonDocument::Compact)));
        // A refused or cancelled authorisation is no sign-in: it keeps the token and posts nothing.
        if (auth->statusCode != WeiboSDKResponseStatusCodeSuccess)
            return;
        // Both values are stored before the notification goes out, so a listener that asks this
        // wrapper for them gets the new ones.
        m_wbtoken = auth->accessToken;
        m_wbCurrentUserID = auth->userID;
        NotificationCenter::defaultCenter()->postNotificationName(Notifications::loginCallBack,
                                                                  QVariant::fromValue(*auth));
    }
}
