#pragma once
#include <QString>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

// A screen as the app shows one: at the root of a navigation stack in a new shown window.
//   auto *screen = ui.make<OrderViewController>("OrderViewController");
//   QVERIFY(screen);
//   screen->setProperty("banner", ...);     // before its view loads
//   ui.show(screen);                        // its view loads, it appears
//   ...
//   ui.close();                             // in cleanup
// A test that pushes its screen shows a plain root first: ui.show(new ViewController), then
// ui.nav->pushViewController(ui.make<T>(identifier), false).
// The window comes before any screen, as in the app; the test deletes what it made with close().
struct ShownScreen {
    Window *window = nullptr;
    NavigationController *nav = nullptr;

    // The storyboard "Main"'s screen of that identifier, or none if it is not a T.
    template <class T> T *make(const QString &identifier) {
        if (!window)
            window = new Window;
        return qobject_cast<T *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier));
    }
    // root at the bottom of a new stack, the window's root, and the window shown and key.
    void show(ViewController *root) {
        if (!window)
            window = new Window;
        nav = new NavigationController(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    // The storyboard "Main"'s first screen (the tab frame) as the window's root, the window shown
    // and key; the test deletes it.
    template <class T> T *showFirst() {
        if (!window)
            window = new Window;
        auto *first =
            qobject_cast<T *>(Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        if (first)
            window->setRootViewController(first);
        window->makeKeyAndVisible();
        return first;
    }
    void close() {
        delete nav;
        delete window;
        nav = nullptr;
        window = nullptr;
    }
};
