#pragma once
#include <QObject>

// Taobao sign-in through the trade kit. Making one starts the kit; a completed sign-in posts
// "LoginCallBack" with the kit's TaeSession (as a QObject *).
class TaoBaoLogin : public QObject {
    Q_OBJECT
public:
    explicit TaoBaoLogin(QObject *parent = nullptr);
    // Signs the kit's current user out, then shows the kit's sign-in page over `viewController`.
    void showLogin(QObject *viewController);
};
