/*
 * Sends a link with a thumbnail to a WeChat chat or the timeline and records it when the kit takes
 * it. The sendLinkContent variants check that WeChat is usable, then differ in where the thumbnail
 * comes from: the app's own pictures go straight to send, an icon address goes through
 * sendWithFetchedIcon first. WeChat's later reply arrives in onResp.
 */
#include "services/WXShare.h"
#include "framework/BaseViewController.h"

#include "BuildSettings.h"
#include "platform/kits/WXApi.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Image.h"
#include "services/Share.h"
#include "services/ShareIcon.h"
#include "widgets/util/UIUtil.h"

namespace {
const QSizeF kThumb(80, 80);

} // namespace

WXShare::WXShare(QObject *parent) : TShare(parent) {
    WXApi::registerApp(BuildSettings::wechatAppId, QStringLiteral("翠羽坊"));
}

// False means that the install alert is up and the caller has to give up this share; nothing is
// kept for a second try.
bool WXShare::checkInstalled() {
    if (WXApi::isWXAppInstalled() && WXApi::isWXAppSupportApi())
        return true;
    return offerInstall(QStringLiteral("安装微信"),
                        QStringLiteral("目前您的微信版本过低或未安装微信，请在App Store下载最新版本的微信"),
                        WXApi::getWXAppInstallUrl());
}

void WXShare::sendLinkContent(int scene, const QString &title, const QString &description,
                              const QString &icon, const QString &url, QObject *goods) {
    if (!checkInstalled())
        return;
    // The goods' properties are copied here, so the goods object may go while the icon is being
    // fetched.
    const Hook hook =
        goods ? Hook{goods->property("itemid").toString(), goods->property("title").toString(), icon}
              : Hook{"0", title, icon};
    // Handled here because fetchThumb would answer a blank address with an empty picture, while
    // this variant shows the default one.
    if (BaseViewController::isBlankString(icon)) {
        send(scene, title, description, Image::imageNamed("default_avatar.png").toImage(), url, hook);
        return;
    }
    sendWithFetchedIcon(scene, title, description, icon, url, hook);
}

void WXShare::sendLinkContent(int scene, const QString &title, const QString &description,
                              const QString &icon, const QString &url, const Share &share) {
    if (!checkInstalled())
        return;
    // The record gets the address of the icon, not the share's own imgsrc as in the variant
    // without an icon.
    sendWithFetchedIcon(scene, title, description, icon, url, {share.uuid(), share.title(), icon});
}

void WXShare::sendLinkContent(int scene, const QString &title, const QString &description, const QString &url,
                              const Share &share) {
    if (!checkInstalled())
        return;
    send(scene, title, description, Image::imageNamed("Icon.png").toImage(), url,
         {share.uuid(), share.title(), share.imgsrc()});
}

// A failed fetch still yields the default picture, so the link goes out regardless. The wrapper is
// the context of the fetch and must live until the icon arrives, or the share is silently dropped.
void WXShare::sendWithFetchedIcon(int scene, const QString &title, const QString &description,
                                  const QString &icon, const QString &url, const Hook &hook) {
    ShareIcon::fetchThumb(icon, kThumb, this, [=, this](const QImage &thumb) {
        send(scene, title, description, thumb, url, hook);
    });
}

void WXShare::send(int scene, const QString &title, const QString &description, const QImage &thumb,
                   const QString &url, const Hook &hook) {
    SendMessageToWXReq req;
    // This marks the request as a media message, so WeChat uses the title, thumbnail and link
    // below and not a plain text.
    req.bText = false;
    req.scene = scene;
    req.message.title = title;
    req.message.description = description;
    req.message.setThumbImage(thumb);
    req.message.mediaObject.webpageUrl = url;
    // False means that the kit did not take the request: the user is told, and returning here
    // keeps the share out of the record.
    if (!WXApi::sendReq(req)) {
        (new AlertView(QStringLiteral("微信分享"), QStringLiteral("分享失败"), nullptr,
                       QStringLiteral("确定")))
            ->show();
        return;
    }
    // The scene picks the channel code. Any other value, such as 2, is sent but leaves no record.
    if (scene == 1)
        saveShare(hook.itemid, hook.title, hook.imgurl, "wxfriends");
    else if (scene == 0)
        saveShare(hook.itemid, hook.title, hook.imgurl, "weixin");
}

// Replies of other kinds, such as one to a sign-in request, are ignored. The share was already
// recorded in send, so the error code decides only between uploadShare and clearShare.
void WXShare::onResp(const WXBaseResp &resp) {
    if (!dynamic_cast<const SendMessageToWXResp *>(&resp))
        return;
    if (resp.errCode == 0)
        uploadShare();
    else
        clearShare();
}
