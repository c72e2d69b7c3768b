#pragma once
#include <QPointer>

#include "framework/BaseViewController.h"

class QLineEdit;
class QPushButton;
#include "account/Register.h"
class RLoginButton;

// Registration's first step: a mobile number and a password, checked here; nothing is sent.
// They go on to the SMS step in `reg`.
class Register1ViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit Register1ViewController(QObject *parent = nullptr);

    QLineEdit *mobileView() const { return m_mobileView; }
    QLineEdit *lbPwd() const { return m_lbPwd; }
    QPushButton *btnPwd() const { return m_btnPwd; }
    RLoginButton *btnNext() const { return m_btnNext; }
    Register *reg() const { return m_reg; }

    void next();
    void btnPwdClick(QPushButton *sender);
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QLineEdit *m_mobileView = nullptr;
    QLineEdit *m_lbPwd = nullptr;
    QPushButton *m_btnPwd = nullptr;
    RLoginButton *m_btnNext = nullptr;
    QPointer<Register> m_reg;
    bool m_focused = false;
};
