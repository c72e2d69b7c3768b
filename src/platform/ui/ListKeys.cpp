/*
 * Turns navigation key presses into list scrolling through one application-wide event filter. A
 * key press aimed at a widget is offered to that widget and then to its ancestors, innermost
 * first, until a ScrollView takes it; the press is then swallowed.
 */
#include "platform/ui/ListKeys.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"

#include <QApplication>
#include <QKeyEvent>

void ListKeys::install() {
    // The static initialiser runs once, so repeated calls leave a single filter installed and one
    // press cannot scroll a list twice.
    static ListKeys *keys = [] {
        auto *k = new ListKeys;
        qApp->installEventFilter(k);
        return k;
    }();
    Q_UNUSED(keys);
}

bool ListKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) ||
        Keyboard::isInTextInput(widget))
        return false;
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto *list = qobject_cast<ScrollView *>(w); list && list->scrollByKey(key->key())) {
            key->accept();
            return true;
        }
    return false;
}
