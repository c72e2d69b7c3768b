#pragma once
#include <QList>
#include <QPointer>

#include "framework/BaseViewController.h"
#include "widgets/DropItem.h"
#include "widgets/Pickfold.h"
#include "widgets/PickfoldDelegate.h"

class BankAddViewModel;
class BankInfo;
class Pickfold;
class QLineEdit;
class QPushButton;

// Binding a new card: the bank from the server's drop-down (once banks have arrived), the card
// number, and the save. On success "bankAddSuccess" is posted and the screen goes back.
class BankAddViewController : public BaseViewController, public PickfoldDelegate {
    Q_OBJECT
public:
    explicit BankAddViewController(QObject *parent = nullptr);

    BankAddViewModel *model() const;
    QLineEdit *bankcodeView() const { return m_bankcodeView; }
    QLineEdit *cardnoView() const { return m_cardnoView; }
    QPushButton *submitButton() const { return m_submitButton; }
    Pickfold *dropDown() const { return m_dropDown; }
    QString selectKey() const { return m_selectKey; }
    // The banks the drop-down offers.
    QList<BankInfo *> banks() const { return m_banks; }

    // The card number as sent: without any white space (also tabs and the full-width space).
    static QString strippedCardNumber(const QString &typed);
    static DropItemList setArr(const QList<BankInfo *> &banks);

    void submitClick();
    void bankAddSuccess();
    bool textFieldShouldBeginEditing(QLineEdit *field);
    void pickfoldDelegateSelect(Pickfold *pickfold) override;
    void pickfoldDelegateCancel(Pickfold *pickfold) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBanks(const QList<BankInfo *> &banks);

    QLineEdit *m_bankcodeView = nullptr;
    QLineEdit *m_cardnoView = nullptr;
    QPushButton *m_submitButton = nullptr;
    QPointer<Pickfold> m_dropDown;
    QString m_selectKey;
    QList<BankInfo *> m_banks;
};
