/*
 * Turns a tap into a choice: the card goes out as a notification, then the screen is popped. The
 * list itself comes from the base class.
 */
#include "money/BankSelViewController.h"

#include "framework/FeatureContract.h"
#include "money/Bank.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

BankSelViewController::BankSelViewController(QObject *parent) : BankListViewController(parent) {
    setTitle(QStringLiteral("选择银行卡"));
}

void BankSelViewController::cardTapped(Bank *bank) {
    // The screen is on its way out after the first choice.
    if (m_chosen)
        return;
    // Set before posting, so a second tap during the animation neither posts again nor pops
    // another screen.
    m_chosen = true;
    bankSelSuccess(bank);
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void BankSelViewController::bankSelSuccess(Bank *bank) {
    NotificationCenter::defaultCenter()->postNotificationName(
        Notifications::bankSelSuccess, QVariant::fromValue(static_cast<QObject *>(bank)));
}
