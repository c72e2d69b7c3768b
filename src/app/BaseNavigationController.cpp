/*
 * Gives a navigation bar the app's look once the stack's view has loaded.
 */
#include "app/BaseNavigationController.h"

#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"

#include <QPixmap>

void BaseNavigationController::viewDidLoad() {
    BufferedNavigationController::viewDidLoad();
    applyBarLook(navigationBar());
}

void BaseNavigationController::applyBarLook(NavigationBar *bar) {
    bar->setBackgroundImage(Image::imageNamed("bg01"));
    bar->setTranslucent(false);
    // One transparent pixel serves as the shadow picture, so no line shows.
    QPixmap clear(1, 1);
    clear.fill(Qt::transparent);
    bar->setShadowImage(clear);
    bar->setTintColor(Qt::white);
}
