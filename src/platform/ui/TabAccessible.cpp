/*
 * Answers accessibility queries for one tab by looking its item up in the bar at each call, so a
 * moved item stays correct. When index() finds nothing, text and rectangle are empty, the state is
 * invalid and a press does nothing. A press goes out through the bar's itemTapped signal, as mouse
 * and key taps do.
 */
#include "platform/ui/TabAccessible.h"

#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

#include <QWindow>

TabAccessible::TabAccessible(TabBar *bar, TabBarItem *item) : m_bar(bar), m_item(item) {}

bool TabAccessible::isValid() const {
    return index() >= 0;
}

QObject *TabAccessible::object() const {
    return m_item;
}

QWindow *TabAccessible::window() const {
    return m_bar ? m_bar->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TabAccessible::parent() const {
    return m_bar ? QAccessible::queryAccessibleInterface(m_bar.data()) : nullptr;
}

QString TabAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    if (t == QAccessible::Name)
        return m_item->title();
    if (t == QAccessible::Description)
        return m_item->badgeValue();
    return {};
}

QRect TabAccessible::rect() const {
    const int i = index();
    if (i < 0)
        return {};
    // itemRect() is in the bar's coordinates, while accessibility clients expect screen
    // coordinates.
    const QRect local = m_bar->itemRect(i);
    return QRect(m_bar->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TabAccessible::state() const {
    QAccessible::State s;
    const int i = index();
    if (i < 0) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    // Selection and focus are separate: the arrow keys move the focused tab without selecting it.
    s.selected = i == m_bar->selectedIndex();
    s.focusable = m_bar->focusPolicy() != Qt::NoFocus;
    s.focused = m_bar->hasFocus() && i == m_bar->focusedIndex();
    if (!m_bar->isVisible())
        s.invisible = true;
    return s;
}

void *TabAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters because the class has two bases: the void pointer must hold the address of
    // the action part.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList TabAccessible::actionNames() const {
    return {pressAction()};
}

void TabAccessible::doAction(const QString &actionName) {
    if (const int i = index(); i >= 0 && actionName == pressAction())
        emit m_bar->itemTapped(i);
}

int TabAccessible::index() const {
    // Besides guarding the bar, this keeps a deleted item from matching a null entry in items().
    if (!m_bar || !m_item)
        return -1;
    return int(m_bar->items().indexOf(m_item.data()));
}
