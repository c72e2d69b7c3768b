#pragma once
#include "framework/BaseViewController.h"

class Bank;
class CashViewModel;
class QLabel;
class QLineEdit;
class QPushButton;

// The withdrawal: a card from the card choice, an amount, the help page, the records, and the
// application. `status` "0" (an application pending) keeps the button disabled. The form is
// locked while the application runs; its success closes this screen and whatever it pushed.
class CashViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString balance READ balance WRITE setBalance)
    Q_PROPERTY(QString status READ status WRITE setStatus)
public:
    explicit CashViewController(QObject *parent = nullptr);
    ~CashViewController() override;

    QString balance() const { return m_balance; }
    void setBalance(const QString &balance) { m_balance = balance; }
    QString status() const { return m_status; }
    void setStatus(const QString &status) { m_status = status; }
    Bank *bank() const { return m_bank; }
    CashViewModel *model() const;

    QLabel *bankimgView = nullptr;
    QLabel *banknameLabel = nullptr;
    QLabel *cardnoLabel = nullptr;
    QLabel *lbOwner = nullptr;
    QLabel *balanceLabel = nullptr;
    QLineEdit *amountText = nullptr;
    QPushButton *button = nullptr;
    QPushButton *bankButton = nullptr;
    QPushButton *helpButton = nullptr;
    QPushButton *recordButton = nullptr;

    // What is wrong with a typed amount against the balance held (none: it may be sent).
    // A balance that is not a decimal leaves the comparison to the server.
    static QString amountProblem(const QString &typed, const QString &balance);

    void bankSel();
    void bankSelSuccess(const Bank *bank);
    void submitClick();
    void help();
    void cashRecordClick();
    void push();

protected:
    void createViewModel() override;
    void viewDidLoad() override;

private:
    void showBank();
    void lockForm();
    void closeWithWhatItPushed();

    QString m_balance;
    QString m_status;
    Bank *m_bank = nullptr;
};
