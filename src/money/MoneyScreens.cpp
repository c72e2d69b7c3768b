#include "money/MoneyScreens.h"

#include "money/HongBaoViewController.h"
#include "money/OrderViewController.h"
#include "platform/ui/Storyboard.h"

void MoneyScreens::registerScreens(Storyboard *board) {
    board->registerViewController<OrderViewController>("OrderViewController");
    board->registerViewController<HongBaoViewController>("HongBaoViewController");
}
