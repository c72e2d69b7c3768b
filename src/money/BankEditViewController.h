#pragma once
#include <QPointer>

#include "framework/BaseViewController.h"
#include "widgets/Pickfold.h"
#include "widgets/PickfoldDelegate.h"

class Bank;
class BankEditViewModel;
class Pickfold;
class QLineEdit;
class QPushButton;

// One bound card: its bank and masked number, either field opening the drop-down of the fixed
// banks, and the delete button. No call changes a bound card, so the submit button stays
// disabled and a bank chosen here only changes what the field shows.
class BankEditViewController : public BaseViewController, public PickfoldDelegate {
    Q_OBJECT
public:
    explicit BankEditViewController(QObject *parent = nullptr);

    // Keeps a copy: the list that handed it over may replace its cards meanwhile.
    void setBank(const Bank *bank);
    Bank *bank() const { return m_bank; }
    BankEditViewModel *model() const;
    QLineEdit *bankcodeView() const { return m_bankcodeView; }
    QLineEdit *cardnoView() const { return m_cardnoView; }
    QPushButton *delButton() const { return m_delButton; }
    QPushButton *submitButton() const { return m_submitButton; }
    Pickfold *dropDown() const { return m_dropDown; }
    QString selectKey() const { return m_selectKey; }

    // The fixed banks of the drop-down (key, name), in order.
    static const QList<QPair<QString, QString>> &fixedBanks();

    void delClick();
    void submitClick() {}
    void bankEditSuccess();
    bool textFieldShouldBeginEditing(QLineEdit *field);
    void pickfoldDelegateSelect(Pickfold *pickfold) override;
    void pickfoldDelegateCancel(Pickfold *pickfold) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Bank *m_bank = nullptr;
    QLineEdit *m_bankcodeView = nullptr;
    QLineEdit *m_cardnoView = nullptr;
    QPushButton *m_delButton = nullptr;
    QPushButton *m_submitButton = nullptr;
    QPointer<Pickfold> m_dropDown;
    QString m_selectKey;
};
