#include "platform/kits/TaeSDK.h"

#include <QUrlQuery>

#include "BuildSettings.h"
#include "platform/kits/KitStandIn.h"

TaeSDK *TaeSDK::sharedInstance() {
    static TaeSDK sdk;
    return &sdk;
}

KitStandIn *TaeSDK::standIn() {
    static KitStandIn kit("taobao", "com.taobao.taobao4iphone");
    return &kit;
}

QString TaeSDK::urlScheme() {
    return QStringLiteral("tbopen") + BuildSettings::taobaoAppKey;
}

void TaeSDK::asyncInit(std::function<void()> success, std::function<void(const TaeError &)> failedCallback) {
    standIn()->record("asyncInit");
    const bool ok = standIn()->answer("init", true).toBool();
    // The outcome is fixed when asyncInit is called but reported from the event loop, after the
    // caller has returned.
    QMetaObject::invokeMethod(
        this,
        [ok, success, failedCallback] {
            if (ok && success)
                success();
            else if (!ok && failedCallback)
                failedCallback({-5, "init failed"});
        },
        Qt::QueuedConnection);
}

void TaeSDK::setAppTag(const QString &tag) {
    m_appTag = tag;
    standIn()->record("setAppTag", {{"tag", tag}});
}

bool TaeSDK::handleOpenURL(const QUrl &url) {
    // urlScheme also builds the login reply, so both sides change together.
    if (url.scheme() != urlScheme())
        return false;
    const QUrlQuery q(url);
    if (url.host() == "login") {
        QVariantMap values;
        for (const auto &item : q.queryItems(QUrl::FullyDecoded))
            values.insert(item.first, item.second);
        m_login.finish(q.queryItemValue("result"), values);
    }
    // A URL with the kit's scheme counts as handled even when its host is not "login".
    return true;
}
