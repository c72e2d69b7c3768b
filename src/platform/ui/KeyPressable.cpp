/*
 * Gives a widget a button's keys through an event filter that is also the widget's child. That
 * child is the only record of the view being pressable: make and remove look it up by type, and it
 * dies with the view.
 */
#include "platform/ui/KeyPressable.h"

#include <QKeyEvent>
#include <QWidget>

KeyPressable::KeyPressable(QWidget *view, std::function<void()> press)
    : QObject(view), m_view(view), m_press(std::move(press)) {
    view->installEventFilter(this);
}

void KeyPressable::make(QWidget *view, std::function<void()> press) {
    if (!view)
        return;
    // Direct children only, so a pressable view nested inside this one keeps its own press.
    if (auto *made = view->findChild<KeyPressable *>(QString(), Qt::FindDirectChildrenOnly))
        made->m_press = std::move(press);
    else
        new KeyPressable(view, std::move(press));
    view->setFocusPolicy(Qt::TabFocus);
}

void KeyPressable::remove(QWidget *view) {
    if (!view)
        return;
    delete view->findChild<KeyPressable *>(QString(), Qt::FindDirectChildrenOnly);
    view->setFocusPolicy(Qt::NoFocus);
}

bool KeyPressable::isPressKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

bool KeyPressable::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_view || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Keypad Enter carries the keypad modifier, so that one is let through; with Ctrl, Shift or
    // the like the key goes on to the view.
    if (!isPressKey(key->key()) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    // The press on the key going down; its release is taken too, so a button under it does not
    // press a second time.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && m_press) {
        // Run from a copy, because the press may call make or remove on this view and so replace
        // or destroy m_press while it runs. No member is touched afterwards.
        const std::function<void()> press = m_press;
        press();
    }
    return true;
}
