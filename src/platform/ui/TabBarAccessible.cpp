/*
 * Presents a bar that paints its own items to assistive technology as a list of tabs, with one
 * interface per item. Interfaces are made on demand in child(), which the focus, hit-test and
 * notification paths go through. Indexes are those of the bar's items(), and an index with no item
 * gives null, so callers test the result before sending an event.
 */
#include "platform/ui/TabBarAccessible.h"

#include "platform/ui/TabAccessible.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

TabBarAccessible::TabBarAccessible(TabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {
    // The keyboard moving along the bar moves the screen reader's focus from tab to tab.
    QObject::connect(bar, &TabBar::focusedIndexChanged, bar, [bar](int index) {
        // Without an active reader no interface needs making, and a move while the bar lacks the
        // focus must not pull the reader to it.
        if (!QAccessible::isActive() || !bar->hasFocus())
            return;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
        if (QAccessibleInterface *tab = list ? list->child(index) : nullptr) {
            QAccessibleEvent event(tab, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
}

QAccessibleInterface *TabBarAccessible::focusChild() const {
    return bar()->hasFocus() ? child(bar()->focusedIndex()) : nullptr;
}

TabBar *TabBarAccessible::bar() const {
    return static_cast<TabBar *>(widget());
}

int TabBarAccessible::childCount() const {
    return int(bar()->items().size());
}

QAccessibleInterface *TabBarAccessible::child(int index) const {
    TabBarItem *item = bar()->items().value(index);
    if (!item)
        return nullptr;
    // A tab's interface is registered under its item, so that it goes with the item.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(item))
        return known;
    auto *tab = new TabAccessible(bar(), item);
    // From here on Qt's registry owns the interface, so nothing in this class deletes it.
    QAccessible::registerAccessibleInterface(tab);
    return tab;
}

int TabBarAccessible::indexOfChild(const QAccessibleInterface *child) const {
    auto *item = child ? qobject_cast<TabBarItem *>(child->object()) : nullptr;
    return item ? int(bar()->items().indexOf(item)) : -1;
}

QAccessibleInterface *TabBarAccessible::childAt(int x, int y) const {
    // Qt passes screen coordinates, while itemRect() works in the bar's own.
    const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (bar()->itemRect(i).contains(local))
            return child(i);
    return nullptr;
}

void TabBarAccessible::selectionChanged(TabBar *bar, int from, int to) {
    if (!QAccessible::isActive() || from == to)
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
    if (!list)
        return;
    // The event says which bits changed, not their new values, so the same state serves the tab
    // left and the tab entered. If no tab was selected before, from is -1, child() gives null and
    // that half is skipped.
    QAccessible::State changed;
    changed.selected = true;
    for (int index : {from, to})
        if (QAccessibleInterface *tab = list->child(index)) {
            QAccessibleStateChangeEvent event(tab, changed);
            QAccessible::updateAccessibility(&event);
        }
}
