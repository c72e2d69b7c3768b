#pragma once
#include <QObject>
#include <QString>

class OneOffCall;
class ViewController;

// The check before a withdrawal, shared by the home and income tabs: asks the server whether an
// application is still pending and whether a card is bound, shows the progress display and any
// refusal, and tells its outcome; each tab opens its own screen for it. One check at a time.
//   m_cashCheck = new CashStateCheck(this);
//   connect(m_cashCheck, &CashStateCheck::finished, this, [this](auto outcome, const QString &balance)
//   {...}); m_cashCheck->start();
class CashStateCheck : public QObject {
    Q_OBJECT
public:
    enum Outcome {
        Open,         // a card is bound: the withdrawal with the reply's balance
        Pending,      // an application is still pending
        AddCardFirst, // no card is bound yet
        SignIn,       // the sign-in has ended
        Failed,       // refused or not answered; the alert is shown already
    };
    Q_ENUM(Outcome)

    explicit CashStateCheck(QObject *owner);

    // Sends the check unless one runs; false when nothing was sent.
    bool start();
    bool running() const { return m_running; }
    // What both tabs do with an outcome: the withdrawal (with the balance, or "cash" for a pending
    // application), adding a card, or the sign-in flow, from `from`.
    static void leadOn(ViewController *from, Outcome outcome, const QString &balance);

signals:
    // `balance` is the reply's "balance" for Open, empty otherwise.
    void finished(CashStateCheck::Outcome outcome, const QString &balance);

private:
    OneOffCall *m_call = nullptr;
    bool m_running = false;
};
