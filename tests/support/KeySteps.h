#pragma once
#include <QAccessible>
#include <QApplication>
#include <QTest>

// A person at the keyboard: keys go to the widget with the focus (the window when none has it),
// and the screen reader reads what it reaches from the window.
namespace KeySteps {
inline QWidget *focus() {
    return QApplication::focusWidget();
}

inline void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focus() ? focus() : window, key, modifiers);
}

// Tab (or Shift+Tab) until target has the focus; false when a round of presses does not reach it.
inline bool tabTo(QWidget *window, QWidget *target, int presses = 40, Qt::Key key = Qt::Key_Tab) {
    for (int i = 0; i < presses && focus() != target; ++i)
        press(window, key);
    return focus() == target;
}

// Where count presses of the key go.
inline QList<QWidget *> chain(QWidget *window, int count, Qt::Key key = Qt::Key_Tab) {
    QList<QWidget *> seen;
    for (int i = 0; i < count; ++i) {
        press(window, key);
        seen << focus();
    }
    return seen;
}

inline void collectShown(QAccessibleInterface *iface, QList<QObject *> &seen) {
    if (!iface || iface->state().invisible)
        return;
    seen << iface->object();
    for (int i = 0; i < iface->childCount(); ++i)
        collectShown(iface->child(i), seen);
}

// Every object the screen reader reaches from the window and that it reports as shown.
inline QList<QObject *> shownInTree(QWidget *window) {
    QList<QObject *> seen;
    collectShown(QAccessible::queryAccessibleInterface(window), seen);
    return seen;
}
} // namespace KeySteps
