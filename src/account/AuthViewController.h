#pragma once
#include "framework/BaseViewController.h"

class AuthViewModel;
class QLineEdit;
class RLoginButton;

// Identity authentication: the legal name and the identity-card number. On success the name
// goes into the user record, "authSuccess" tells the screens that show it, and the screen
// goes back. The money screens open it by the segue "needAuthViewController".
class AuthViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit AuthViewController(QObject *parent = nullptr);

    QLineEdit *nameView() const { return m_nameView; }
    QLineEdit *cardidView() const { return m_cardidView; }
    RLoginButton *btnSubmit() const { return m_btnSubmit; }
    AuthViewModel *model() const;

    // 15 or 18 characters: 14 or 17 digits, then a digit, "x" or "X".
    static bool validateIdentityCard(const QString &cardid);

    void submitClick();
    // Posts "authSuccess" with the authenticated name.
    void authSuccess(const QString &name);

protected:
    void createViewModel() override;
    void viewDidLoad() override;

private:
    QLineEdit *m_nameView = nullptr;
    QLineEdit *m_cardidView = nullptr;
    RLoginButton *m_btnSubmit = nullptr;
};
