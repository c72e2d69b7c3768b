#pragma once
#include <QObject>
#include <QStringList>

// QQ sign-in: a granted sign-in is posted as "LoginCallBack" with the QQ kit's TencentOAuth
// (as a QObject *); a refused one shows "登录失败".
class QQLogin : public QObject {
    Q_OBJECT
public:
    explicit QQLogin(QObject *parent = nullptr) : QObject(parent) {}

    // Starts listening to the QQ kit's delegate; call once.
    void loadData();
    void login();

    static QStringList permissions();

private:
    void loginSuccessed();
    void loginFailed();
};
