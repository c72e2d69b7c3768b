/*
 * Builds the store links from the app id in the build settings, picks one by the running system's
 * version and hands it to the platform's URL opener. The choice is made anew for each opening.
 */
#include "framework/AppStore.h"

#include "BuildSettings.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Application.h"

QUrl AppStore::appPageUrl() {
    return QUrl(QString("https://itunes.apple.com/cn/app/id%1?mt=8").arg(BuildSettings::appStoreId));
}

QUrl AppStore::reviewsUrl() {
    return QUrl(QString("https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                        "?type=Purple+Software&id=%1")
                    .arg(BuildSettings::appStoreId));
}

QUrl AppStore::updateUrl() {
    return Application::systemVersionNumber() < 8 ? appPageUrl() : reviewsUrl();
}

void AppStore::openUpdatePage() {
    UrlOpener::openURL(updateUrl());
}
