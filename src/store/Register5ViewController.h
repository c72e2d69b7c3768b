#pragma once
#include "framework/BaseViewController.h"

class QLineEdit;
class RLoginButton;
class SiteEditViewModel;
class UserInfo;

// The open-store step, the last of registration and the gate of a signed-in user whose store
// has no name: the store name and an optional invite code; on success the sign-in flow goes
// and "registerSiteSuccess" tells the home tab whether a red packet was granted.
class Register5ViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit Register5ViewController(QObject *parent = nullptr);

    QLineEdit *shopnameView() const { return m_shopnameView; }
    QLineEdit *invitecodeView() const { return m_invitecodeView; }
    RLoginButton *btnfinish() const { return m_btnfinish; }
    SiteEditViewModel *siteEditViewModel() const;

    void btnfinishClick();
    // Posts "registerSiteSuccess" with "userInfo" and, where the reply had them, "hashb" and
    // "hbamount".
    static void editSiteSuccess(UserInfo *userInfo, const QVariant &hashb, const QVariant &hbamount);
    void textFieldDidBeginEditing(QLineEdit *textField);

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void siteEditSucceeded();

    QLineEdit *m_shopnameView = nullptr;
    QLineEdit *m_invitecodeView = nullptr;
    RLoginButton *m_btnfinish = nullptr;
};
