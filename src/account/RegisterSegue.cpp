/*
 * Clears the stack down to its first screen and pushes the destination, or does nothing if either
 * is missing. The navigation controller is looked up before the pop, which takes the source off
 * the stack.
 */
#include "account/RegisterSegue.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/StoryboardSegue.h"

void RegisterSegue::perform(StoryboardSegue *segue) {
    ViewController *source = segue ? segue->sourceViewController() : nullptr;
    ViewController *destination = segue ? segue->destinationViewController() : nullptr;
    NavigationController *nav = source ? source->navigationController() : nullptr;
    if (!nav || !destination)
        return;
    nav->popToRootViewControllerAnimated(false);
    nav->pushViewController(destination, true);
}
