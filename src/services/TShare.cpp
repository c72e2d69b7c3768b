/*
 * Announces taken shares by signal and offers the download of an outside app. saveShare emits on
 * the wrapper and on the common allShares object, so one connection there hears them all, and then
 * calls uploadShare.
 */
#include "services/TShare.h"

#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"

#include <QUrl>

namespace {
// The alert that offers the outside app's download page.
constexpr int kInstallAlertTag = 1;
} // namespace

void TShare::saveShare(const QString &itemid, const QString &title, const QString &imgurl,
                       const QString &shareto) {
    emit shareSaved(itemid, title, imgurl, shareto);
    // Without this test a call on the common object itself would emit twice.
    if (this != allShares())
        emit allShares()->shareSaved(itemid, title, imgurl, shareto);
    uploadShare();
}

TShare *TShare::allShares() {
    static TShare hooks;
    return &hooks;
}

bool TShare::offerInstall(const QString &title, const QString &message, const QString &installUrl) {
    auto *alert = new AlertView(title, message, nullptr, QStringLiteral("取消"), {QStringLiteral("下载")});
    alert->setTag(kInstallAlertTag);
    // The address is copied into the handler, which may run after the caller's string has gone.
    alert->setHandler([installUrl](int buttonIndex) {
        if (buttonIndex == 1)
            UrlOpener::openURL(QUrl(installUrl));
    });
    alert->show();
    return false;
}
