/*
 * Turns a link into a QQ news message and hands it to the QQ app, for a friend or for QZone. Each
 * sendLinkContent first checks that QQ can take the share, then prepares a preview and a Hook
 * holding the key, title and picture address to record. All three end in send, which alerts on the
 * failures that resultMessage knows and records the share once the kit accepts it.
 */
#include "services/QQShare.h"

#include "BuildSettings.h"
#include "platform/image/ImageOps.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/TencentOAuth.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Image.h"
#include "services/Share.h"
#include "services/ShareIcon.h"
#include "widgets/util/UIUtil.h"

// The kit object is made first and then parented to this wrapper, which so owns it: a pointer from
// tencentOAuth() must not be used after the wrapper has gone.
QQShare::QQShare(QObject *parent)
    : TShare(parent), m_tencentOAuth(new TencentOAuth(BuildSettings::qqAppId, nullptr)) {
    m_tencentOAuth->setParent(this);
}

QQShare::~QQShare() = default;

// Both tests must pass, as an installed but outdated QQ cannot take the share either. The false
// from offerInstall makes the caller drop the share; it is not resumed after an install.
bool QQShare::checkInstalled() {
    if (QQApiInterface::isQQInstalled() && QQApiInterface::isQQSupportApi())
        return true;
    return offerInstall(QStringLiteral("安装QQ"),
                        QStringLiteral("目前您的QQ版本过低或未安装QQ，请在App Store下载最新版本的QQ"),
                        QQApiInterface::getQQInstallUrl());
}

// A code without a case, success and the asynchronous hand-over included, gives an empty string,
// which send reads as "no alert".
QString QQShare::resultMessage(int result) {
    switch (result) {
    case EQQAPIQQNOTINSTALLED:
        return QStringLiteral("未安装手Q");
    case EQQAPIQQNOTSUPPORTAPI:
        return QStringLiteral("API接口不支持");
    case EQQAPIMESSAGETYPEINVALID:
    case EQQAPIMESSAGECONTENTNULL:
    case EQQAPIMESSAGECONTENTINVALID:
        return QStringLiteral("发送参数错误");
    case EQQAPIAPPNOTREGISTED:
        return QStringLiteral("App未注册");
    case EQQAPIQZONENOTSUPPORTTEXT:
        return QStringLiteral("空间分享不支持纯文本分享，请使用图文分享");
    case EQQAPIQZONENOTSUPPORTIMAGE:
        return QStringLiteral("空间分享不支持纯图片分享，请使用图文分享");
    default:
        return {};
    }
}

void QQShare::sendLinkContent(int scene, const QString &title, const QString &description,
                              const QString &icon, const QString &url, QObject *goods) {
    if (!checkInstalled())
        return;
    // Without goods the record gets the item key "0" and the link's own title.
    const Hook hook =
        goods ? Hook{goods->property("itemid").toString(), goods->property("title").toString(), icon}
              : Hook{"0", title, icon};
    send(scene, QQApiNewsObject::objectWithURL(url, title, description, icon), hook);
}

void QQShare::sendLinkContent(int scene, const QString &title, const QString &description,
                              const QString &icon, const QString &url, const Share &share) {
    if (!checkInstalled())
        return;
    const Hook hook{share.uuid(), share.title(), share.imgsrc()};
    // The send happens later, so the lambda copies the strings and the hook instead of keeping
    // references to the caller's arguments. With this as context, nothing is sent if the wrapper
    // is destroyed before the icon arrives.
    ShareIcon::fetchThumb(icon, QSizeF(80, 80), this, [=, this](const QImage &thumb) {
        send(scene, QQApiNewsObject::objectWithURL(url, title, description, ImageOps::jpegData(thumb, 1.0)),
             hook);
    });
}

void QQShare::sendLinkContent(int scene, const QString &title, const QString &description, const QString &url,
                              const Share &share) {
    if (!checkInstalled())
        return;
    // The picture comes from the app itself, so there is no fetch to wait for and the message is
    // sent before this method returns.
    const QByteArray preview = ImageOps::jpegData(Image::imageNamed("Icon.png").toImage(), 1.0);
    send(scene, QQApiNewsObject::objectWithURL(url, title, description, preview),
         {share.uuid(), share.title(), share.imgsrc()});
}

void QQShare::send(int scene, const QQApiNewsObject &news, const Hook &hook) {
    const SendMessageToQQReq req = SendMessageToQQReq::reqWithContent(news);
    const int result = scene != 0 ? QQApiInterface::SendReqToQZone(req) : QQApiInterface::sendReq(req);
    const QString message = resultMessage(result);
    if (!message.isEmpty())
        (new AlertView(QStringLiteral("Error"), message, nullptr, QStringLiteral("取消")))->show();
    // Either code means that the kit took the share. For example, scene 1 with EQQAPIAPPSHAREASYNC
    // shows no alert and is recorded as "qzone".
    if (result == EQQAPISENDSUCESS || result == EQQAPIAPPSHAREASYNC)
        saveShare(hook.itemid, hook.title, hook.imgurl, scene != 0 ? "qzone" : "qq");
}
