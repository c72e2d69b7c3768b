#include "platform/ui/TapGestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/KeyPressable.h"
#include "platform/ui/ScrollDragRouter.h"

TapGestureRecognizer::TapGestureRecognizer(QWidget *view, std::function<void()> action)
    : QObject(view), m_view(view), m_action(std::move(action)) {
    qApp->installEventFilter(this);
    ScrollDragRouter::putFirst();
}

TapGestureRecognizer::~TapGestureRecognizer() {
    qApp->removeEventFilter(this);
}

void TapGestureRecognizer::setKeyboardPressable(bool pressable) {
    if (!pressable) {
        KeyPressable::remove(m_view);
        return;
    }
    KeyPressable::make(m_view, [self = QPointer<TapGestureRecognizer>(this)] {
        if (self && self->m_enabled)
            self->tapped();
    });
}

void TapGestureRecognizer::tapped() {
    QPointer<TapGestureRecognizer> self(this);
    if (m_action)
        m_action();
    if (self)
        emit recognized();
}

bool TapGestureRecognizer::inView(QObject *receiver) const {
    auto *w = qobject_cast<QWidget *>(receiver);
    return m_view && w && m_view->isVisible() && (w == m_view || m_view->isAncestorOf(w));
}

bool TapGestureRecognizer::eventFilter(QObject *watched, QEvent *event) {
    // The filter sees every event of the app: the receiver is looked at only for mouse events
    // (others may go to objects of the web engine, which carry no type information, or to objects
    // on their way out). Only the copies delivered to widgets: the window's own copy comes first
    // and would keep the lists from seeing the moves of a drag that starts here.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (!watched->isWidgetType())
            return false;
        break;
    default:
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!m_enabled || !inView(watched))
            return false;
        if (m_shouldReceive && !m_shouldReceive(static_cast<QWidget *>(watched))) {
            m_tracking = false;
            m_swallowing = false;
            return false;
        }
        auto *e = static_cast<QMouseEvent *>(event);
        m_tracking = true;
        m_pressPos = e->globalPosition().toPoint();
        m_swallowing = m_cancels;
        return m_swallowing;
    }
    case QEvent::MouseMove:
        if (m_tracking) {
            auto *e = static_cast<QMouseEvent *>(event);
            if ((e->globalPosition().toPoint() - m_pressPos).manhattanLength() > 10)
                m_tracking = false;
            return m_swallowing;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        if (!m_tracking && !m_swallowing)
            return false;
        const bool tap = m_tracking;
        const bool swallow = m_swallowing;
        m_tracking = false;
        m_swallowing = false;
        if (tap)
            tapped();
        return swallow;
    }
    default:
        return false;
    }
}
