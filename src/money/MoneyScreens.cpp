/*
 * Tells the storyboard which class stands behind each screen identifier and which pushes lead from
 * one screen to another. Controllers then open screens by name alone, without including each
 * other's headers.
 */
#include "money/MoneyScreens.h"

#include "money/BankAddViewController.h"
#include "money/BankEditViewController.h"
#include "money/BankSelViewController.h"
#include "money/BankViewController.h"
#include "money/HongBaoViewController.h"
#include "money/IncomeViewController.h"
#include "money/OrderViewController.h"
#include "platform/ui/Storyboard.h"

void MoneyScreens::registerScreens(Storyboard *board) {
    board->registerViewController<OrderViewController>("OrderViewController");
    board->registerViewController<HongBaoViewController>("HongBaoViewController");

    board->registerViewController<IncomeViewController>("IncomeViewController");
    board->registerViewController<BankViewController>("BankViewController");
    board->registerViewController<BankSelViewController>("BankSelViewController");
    board->registerViewController<BankEditViewController>("BankEditViewController");
    board->registerViewController<BankAddViewController>("BankAddViewController");

    // Each identifier must equal the string the source screen passes to
    // performSegueWithIdentifier. It need not match the destination: "BankCardController" from the
    // income tab opens "BankViewController".
    const struct {
        const char *source, *identifier, *destination;
    } pushes[] = {{"IncomeViewController", "BankAddViewController", "BankAddViewController"},
                  {"IncomeViewController", "BankCardController", "BankViewController"},
                  {"IncomeViewController", "IncomeDetailViewController", "IncomeDetailViewController"},
                  {"IncomeViewController", "CashViewController", "CashViewController"},
                  {"BankViewController", "BankEditViewController", "BankEditViewController"}};
    for (const auto &segue : pushes)
        board->registerSegue(segue.source, segue.identifier, segue.destination, StoryboardSegue::Push);
}
