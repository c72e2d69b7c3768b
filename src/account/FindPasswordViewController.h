#pragma once
#include "framework/BaseViewController.h"

class FindPasswordModel;
class QLineEdit;
class RLoginButton;
class SmsCodeButton;
class SmsCountdown;
class Timer;

// Password reset: the account's mobile number, an SMS code asked for it, and the new password
// twice. Reached from the sign-in screen; goes back there when the reset has succeeded.
class FindPasswordViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit FindPasswordViewController(QObject *parent = nullptr);

    QLineEdit *mobileView() const { return m_mobileView; }
    QLineEdit *valcode() const { return m_valcode; }
    QLineEdit *userpwd() const { return m_userpwd; }
    QLineEdit *userpwd1() const { return m_userpwd1; }
    SmsCodeButton *btnSmsid() const { return m_btnSmsid; }
    RLoginButton *btnNext() const { return m_btnNext; }
    // The number the code was asked for, and the code's id ("" until a reply gave one above 0).
    QString mobile() const { return m_mobile; }
    QString smsid() const { return m_smsid; }
    int times() const;
    Timer *repeatingTimer() const;
    FindPasswordModel *model() const;

    void getSmsid();
    void next();
    void startRepeatingTimer();
    void stopRepeatingTimer();
    void timerFireMethod();
    bool textFieldShouldBeginEditing(QLineEdit *field);

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_mobileView = nullptr;
    QLineEdit *m_valcode = nullptr;
    QLineEdit *m_userpwd = nullptr;
    QLineEdit *m_userpwd1 = nullptr;
    SmsCodeButton *m_btnSmsid = nullptr;
    RLoginButton *m_btnNext = nullptr;
    SmsCountdown *m_countdown = nullptr;
    QString m_mobile;
    QString m_smsid;
};
