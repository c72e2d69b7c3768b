#pragma once
#include <QPointer>

#include "account/MutableDictionary.h"
#include "framework/BaseViewController.h"

class LoginViewMode;
class LookView;
class PictureView;
class QLabel;
class QLineEdit;
class QPushButton;
class QQLogin;
class StyledButton;
class TaoBaoLogin;
class UserInfo;
class WXLogin;
struct Notification;

// The sign-in screen, first screen of the sign-in flow: the mobile number and password, or an
// outside account (QQ, Weibo, Taobao). A bound outside account signs in like a password does;
// an unbound one goes on to phone binding with what the outside kit gave (`mDic`). Only an
// authorisation that this screen started is taken from "LoginCallBack".
class LoginViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit LoginViewController(QObject *parent = nullptr);
    ~LoginViewController() override;

    QLineEdit *userid() const { return m_userid; }
    QLineEdit *userpwd() const { return m_userpwd; }
    PictureView *avatarView() const { return m_avatarView; }
    StyledButton *btnLogin() const { return m_btnLogin; }
    StyledButton *btnReg() const { return m_btnReg; }
    QPushButton *btnFindPassword() const { return m_btnFind; }
    QWidget *vInput() const { return m_vInput; }
    QWidget *vLine() const { return m_vLine; }
    QPushButton *btnClean1() const { return m_btnClean1; }
    QPushButton *btnClean2() const { return m_btnClean2; }
    QPushButton *btnQQ() const { return m_btnQQ; }
    QPushButton *btnWeixin() const { return m_btnWeixin; }
    QPushButton *btnTaobao() const { return m_btnTaobao; }
    QPushButton *btnWeibo() const { return m_btnWeibo; }
    QLabel *lb1() const { return m_lb1; }
    QWidget *lb2() const { return m_lb2; }
    QQLogin *qqLogin() const { return m_qqLogin; }
    WXLogin *wxLogin() const { return m_wxLogin; }
    TaoBaoLogin *taobaoLogin() const { return m_taobaoLogin; }
    MutableDictionary mDic() const { return m_mDic; }
    LoginViewMode *loginViewModel() const;

    void loginClick();
    void btnLoginClick(QObject *sender);
    void loginCallBack(const Notification &notification);
    void sendSuccess(UserInfo *userInfo);
    void btnCleanClick(QObject *sender);
    void textFieldDidBeginEditing(QLineEdit *textField);
    static void setBorder(QWidget *view);
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
    bool prefersStatusBarHidden() const override { return false; }

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildViews();
    void handOverToBinding();
    QPushButton *outsideButton(const QString &picture, const QString &name, const QString &spoken);

    QLineEdit *m_userid = nullptr;
    QLineEdit *m_userpwd = nullptr;
    PictureView *m_avatarView = nullptr;
    StyledButton *m_btnLogin = nullptr;
    StyledButton *m_btnReg = nullptr;
    QPushButton *m_btnFind = nullptr;
    QWidget *m_vInput = nullptr;
    QWidget *m_vLine = nullptr;
    QPushButton *m_btnClean1 = nullptr;
    QPushButton *m_btnClean2 = nullptr;
    QPushButton *m_btnQQ = nullptr;
    QPushButton *m_btnWeixin = nullptr;
    QPushButton *m_btnTaobao = nullptr;
    QPushButton *m_btnWeibo = nullptr;
    QLabel *m_lb1 = nullptr;
    QWidget *m_lb2 = nullptr;
    QQLogin *m_qqLogin = nullptr;
    WXLogin *m_wxLogin = nullptr;
    TaoBaoLogin *m_taobaoLogin = nullptr;
    MutableDictionary m_mDic;
    // The outside sign-in this screen started and has not heard back from (a loginType), or 0.
    int m_pendingLoginType = 0;
};
