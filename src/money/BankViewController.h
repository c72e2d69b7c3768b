#pragma once
#include "money/BankListViewController.h"

// The card list from the income tab; a card opens its details.
class BankViewController : public BankListViewController {
    Q_OBJECT
public:
    explicit BankViewController(QObject *parent = nullptr);
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

protected:
    void cardTapped(Bank *bank) override;
};
