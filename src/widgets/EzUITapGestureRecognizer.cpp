/*
 * Filters mouse presses before the base recogniser sees them. A press inside the view is judged by
 * the widget under the pointer, and the verdict stays in m_refused, so that the moves and the
 * release of a refused touch bypass the recogniser too.
 */
#include "widgets/EzUITapGestureRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

bool EzUITapGestureRecognizer::shouldReceiveTouch(QWidget *deepest, const QPoint &globalPos) {
    if (!deepest || qstrcmp(deepest->metaObject()->className(), "ProductCell") != 0)
        return true;
    auto *button = qobject_cast<QWidget *>(deepest->property("addButton").value<QObject *>());
    const bool inButton = button && button->rect().contains(button->mapFromGlobal(globalPos));
    // Written for either outcome, so a true from an earlier touch does not linger; a cell without
    // a button gets false.
    deepest->setProperty("touchAddButton", inButton);
    return !inButton;
}

bool EzUITapGestureRecognizer::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (w && view() && (w == view() || view()->isAncestorOf(w))) {
            // Only the first delivery, to the deepest view, is filtered.
            QWidget *window = w->window();
            // Found from the position, not from watched, so a press passed up to parent widgets
            // gets the same verdict.
            QWidget *deepest = window->childAt(window->mapFromGlobal(global));
            if (!deepest)
                deepest = window;
            m_refused = !shouldReceiveTouch(deepest, global);
            if (m_refused)
                return false;
        }
    } else if (m_refused && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        if (type == QEvent::MouseButtonRelease)
            m_refused = false;
        return false;
    }
    return TapGestureRecognizer::eventFilter(watched, event);
}
