#pragma once
#include "framework/BaseViewController.h"

class ChangepwdViewModel;
class QLineEdit;
class RLoginButton;

// The signed-in user's password change: the current password, the new one and the new one
// again. Goes back when the server has taken the new password; the user stays signed in.
class ChangepwdViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ChangepwdViewController(QObject *parent = nullptr);

    QLineEdit *passwordView() const { return m_passwordView; }
    QLineEdit *newpasswordView() const { return m_newpasswordView; }
    QLineEdit *newpassword2View() const { return m_newpassword2View; }
    RLoginButton *btnSubmit() const { return m_btnSubmit; }
    ChangepwdViewModel *model() const;

    void submitClick();

protected:
    void createViewModel() override;
    void viewDidLoad() override;

private:
    QLineEdit *m_passwordView = nullptr;
    QLineEdit *m_newpasswordView = nullptr;
    QLineEdit *m_newpassword2View = nullptr;
    RLoginButton *m_btnSubmit = nullptr;
};
