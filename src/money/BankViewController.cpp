/*
 * Opens a tapped card's details: the card travels as the segue's sender, and prepareForSegue()
 * hands it to the destination.
 */
#include "money/BankViewController.h"

#include "money/Bank.h"
#include "money/BankEditViewController.h"
#include "platform/ui/StoryboardSegue.h"

BankViewController::BankViewController(QObject *parent) : BankListViewController(parent) {
    setTitle(QStringLiteral("我的银行卡"));
}

void BankViewController::cardTapped(Bank *bank) {
    performSegueWithIdentifier(QStringLiteral("BankEditViewController"), bank);
}

void BankViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    auto *edit = qobject_cast<BankEditViewController *>(segue->destinationViewController());
    // A sender of another type becomes null here, and the edit screen is then left untouched.
    auto *bank = qobject_cast<Bank *>(sender.value<QObject *>());
    if (edit && bank)
        edit->setBank(bank);
}
