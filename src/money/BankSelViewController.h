#pragma once
#include "money/BankListViewController.h"

// The card choice of the withdrawal screen: a card is posted as "bankSelSuccess" and the screen
// goes back.
class BankSelViewController : public BankListViewController {
    Q_OBJECT
public:
    explicit BankSelViewController(QObject *parent = nullptr);
    void bankSelSuccess(Bank *bank);

protected:
    void cardTapped(Bank *bank) override;

private:
    bool m_chosen = false;
};
