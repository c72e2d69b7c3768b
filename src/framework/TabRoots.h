#pragma once
#include <QString>

class TabBarController;
class ViewController;

// A screen in one tab reaches another tab only through these: its tab, the root of its stack,
// an operation told to that root by name (FeatureContract.h's RootOperations), its badge.
// Every one does nothing for a missing frame or tab.
namespace TabRoots {
// The tab's own controller (its navigation stack), or none.
ViewController *tab(const TabBarController *tabs, int index);
// The root screen of the tab's stack, or none for an empty stack.
ViewController *rootOf(const TabBarController *tabs, int index);
// Calls the operation on the tab's root when the stack holds a screen and the root declares it.
bool tell(const TabBarController *tabs, int index, const char *operation);
// The tab's stack back to its root, then the operation on that root.
bool restart(const TabBarController *tabs, int index, const char *operation);
// The tab's badge; an empty text takes it away.
void setBadge(const TabBarController *tabs, int index, const QString &value);
// The tab brought into view.
void select(TabBarController *tabs, int index);
} // namespace TabRoots
