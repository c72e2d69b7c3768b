/*
 * Finds a tab's controller by index and acts on it or on the root of its stack. The frame and
 * range checks sit in tab; rootOf builds on it, and tell and restart go through both, so an index
 * out of range ends as null or false.
 */
#include "framework/TabRoots.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"

#include <QByteArray>
#include <QMetaObject>

namespace TabRoots {

ViewController *tab(const TabBarController *tabs, int index) {
    if (!tabs)
        return nullptr;
    const QList<ViewController *> all = tabs->viewControllers();
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

ViewController *rootOf(const TabBarController *tabs, int index) {
    ViewController *controller = tab(tabs, index);
    // A tab that holds a plain screen instead of a navigation stack is its own root.
    if (auto *nav = qobject_cast<NavigationController *>(controller)) {
        const QList<ViewController *> stack = nav->viewControllers();
        return stack.isEmpty() ? nullptr : stack.first();
    }
    return controller;
}

bool tell(const TabBarController *tabs, int index, const char *operation) {
    ViewController *root = rootOf(tabs, index);
    if (!root)
        return false;
    // indexOfMethod compares whole signatures: "reload" is looked up as "reload()", so a method
    // that takes arguments does not match.
    const QByteArray signature = QByteArray(operation) + "()";
    if (root->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    // Direct, so the operation has finished when tell returns.
    return QMetaObject::invokeMethod(root, operation, Qt::DirectConnection);
}

bool restart(const TabBarController *tabs, int index, const char *operation) {
    if (auto *nav = qobject_cast<NavigationController *>(tab(tabs, index)))
        nav->popToRootViewControllerAnimated(false);
    // Told after the pop, and also when the tab has no stack to pop.
    return tell(tabs, index, operation);
}

void setBadge(const TabBarController *tabs, int index, const QString &value) {
    if (ViewController *controller = tab(tabs, index))
        controller->tabBarItem()->setBadgeValue(value);
}

void select(TabBarController *tabs, int index) {
    if (tabs)
        tabs->setSelectedIndex(index);
}

} // namespace TabRoots
