#include "support/RegisteredScreens.h"

#include <QTest>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace RegisteredScreens {

void addRows() {
    QTest::addColumn<QString>("identifier");
    const QStringList ids = Storyboard::storyboardWithName("Main")->identifiers();
    if (ids.isEmpty())
        QTest::qFail("no screen is registered", __FILE__, __LINE__);
    for (const QString &id : ids)
        QTest::newRow(qPrintable(id)) << id;
}

ViewController *make(const QString &identifier) {
    return Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier);
}

bool holdsScreens(const ViewController *screen) {
    return qobject_cast<const NavigationController *>(screen) ||
           qobject_cast<const TabBarController *>(screen);
}

void show(Window &window, ViewController *screen) {
    window.setRootViewController(holdsScreens(screen) ? screen : new NavigationController(screen));
    window.makeKeyAndVisible();
}

void takeDown(Window &window) {
    ViewController *root = window.rootViewController();
    window.setRootViewController(nullptr);
    delete root;
}

} // namespace RegisteredScreens
