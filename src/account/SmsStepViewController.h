#pragma once
#include "framework/BaseViewController.h"

class QLabel;
class QLineEdit;
class RLoginButton;
class Response;
class SmsCodeButton;
class SmsCountdown;
#include "platform/system/Timer.h"

// The screen of an SMS-code step (registration's second step, phone binding's second step):
// the number the code goes to, the code field, the "get a code" button with its countdown and
// the submit button, locked while its call runs. A code is asked for as soon as the screen
// opens; the countdown stops when the screen goes away. Subclasses send the two calls.
class SmsStepViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit SmsStepViewController(QObject *parent = nullptr);

    QLineEdit *valcode() const { return m_valcode; }
    QLabel *lbMobile() const { return m_lbMobile; }
    SmsCodeButton *btnSmsid() const { return m_btnSmsid; }
    RLoginButton *btnNext() const { return m_btnNext; }
    // The id of the last code sent, as text; empty until a code was sent.
    QString smsid() const { return m_smsid; }
    int times() const;
    Timer *repeatingTimer() const;

    // Asks for a code and starts the countdown.
    void getSmsid();
    // The submit button (or the return key in the code field).
    void next();
    void startRepeatingTimer();
    void stopRepeatingTimer();
    void timerFireMethod();
    void textFieldDidBeginEditing(QLineEdit *textField);

protected:
    // The number the code is sent to.
    virtual QString mobileNumber() const = 0;
    // Sends the SMS-code call for mobileNumber().
    virtual void sendSmsRequest() = 0;
    // Sends the step's call with the code as typed and smsid().
    virtual void submit(const QString &code) = 0;
    // The step's call succeeded.
    virtual void finish() = 0;
    virtual QString submitTitle() const = 0;

    // Builds the views and, once the subclass's view model is there, the observations.
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Watches the step's reply, the SMS reply and the view model's smsid (subclasses pass theirs).
    void watch(Response *result, Response *sms);
    void takeSmsid(const QVariant &smsid);

private:
    QLineEdit *m_valcode = nullptr;
    QLabel *m_lbMobile = nullptr;
    SmsCodeButton *m_btnSmsid = nullptr;
    RLoginButton *m_btnNext = nullptr;
    SmsCountdown *m_countdown = nullptr;
    QString m_smsid;
};
