#pragma once
#include "framework/BaseViewController.h"

class OneOffCall;
class QLabel;
class QPushButton;
class UserInfo;
class UserInfoRequest;
struct Notification;

// The signed-in user's profile: avatar, store name, mobile number (or e-mail address), WeChat id
// and either the authenticated name with the masked identity-card number or the way to
// authentication. Shows the record as it is now and after every change (UserInfoChanges), and
// refreshes it with the one the server sends (asked once per opening, through the screen's own
// engine; a failure is silent).
class MyViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit MyViewController(QObject *parent = nullptr);

    QLabel *avatarView() const { return m_avatarView; }
    QLabel *shopnameView() const { return m_shopnameView; }
    QLabel *mobileView() const { return m_mobileView; }
    QLabel *weixinView() const { return m_weixinView; }
    QWidget *nameView() const { return m_nameView; }
    QLabel *realnameView() const { return m_realnameView; }
    QLabel *cardidView() const { return m_cardidView; }
    QWidget *buttonView() const { return m_buttonView; }
    QPushButton *authButton() const { return m_authButton; }
    UserInfoRequest *userInfoRequest() const;

    void getUserInfo();
    void auth();
    void authSuccess(const Notification &notification);
    // Fills the labels from a user record.
    void fill(UserInfo *user);

protected:
    void viewDidLoad() override;

private:
    QLabel *m_avatarView = nullptr;
    QLabel *m_shopnameView = nullptr;
    QLabel *m_mobileView = nullptr;
    QLabel *m_weixinView = nullptr;
    QWidget *m_nameView = nullptr;
    QLabel *m_realnameView = nullptr;
    QLabel *m_cardidView = nullptr;
    QWidget *m_buttonView = nullptr;
    QPushButton *m_authButton = nullptr;
    OneOffCall *m_userInfoCall = nullptr;
};
