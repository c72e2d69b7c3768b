#pragma once
#include <QUrl>

// The app's App Store page (the id is a build setting): the app-page link below system 8, the
// reviews link from 8 on.
class AppStore {
public:
    static QUrl appPageUrl();
    static QUrl reviewsUrl();
    static QUrl updateUrl();
    static void openUpdatePage();
};
