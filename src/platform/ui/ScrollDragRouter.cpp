#include "platform/ui/ScrollDragRouter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/ScrollView.h"

namespace {
ScrollDragRouter *&installed() {
    static ScrollDragRouter *router = nullptr;
    return router;
}
} // namespace

void ScrollDragRouter::ensureInstalled() {
    if (!installed() && qApp) {
        installed() = new ScrollDragRouter(qApp);
        qApp->installEventFilter(installed());
    }
}

void ScrollDragRouter::putFirst() {
    ensureInstalled();
    // Installing a filter again moves it to the front of the application's filters.
    if (installed())
        qApp->installEventFilter(installed());
}

ScrollDragRouter::ScrollDragRouter(QObject *parent) : QObject(parent) {}

bool ScrollDragRouter::lastPointer(const QWidget *window, QPointF *global) {
    if (!installed() || !window || installed()->m_pointerWindow != window)
        return false;
    *global = installed()->m_pointer;
    return true;
}

void ScrollDragRouter::reset() {
    m_target = nullptr;
    m_candidates.clear();
    m_claimed = nullptr;
    m_pressed = false;
    m_swallow = false;
}

bool ScrollDragRouter::eventFilter(QObject *watched, QEvent *event) {
    // A quick second press comes from the window system as a double click: a press all the same.
    const QEvent::Type type =
        event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (m_cancelling || !watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    m_pointer = mouse->globalPosition();
    m_pointerWindow = widget->window();

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A press already under way (the event propagating to a parent) is seen once.
        if (m_pressed && m_pressTimestamp == mouse->timestamp() && m_pressGlobal == mouse->globalPosition())
            return m_swallow;
        reset();
        for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto *sv = qobject_cast<ScrollView *>(w))
                m_candidates.append(sv);
        }
        if (m_candidates.isEmpty())
            return false;
        m_target = widget;
        m_pressed = true;
        m_pressGlobal = mouse->globalPosition();
        m_pressTimestamp = mouse->timestamp();
        // A touch that stops a moving list only stops it; one on a row that just moved under the
        // pointer was aimed at the row before it and does nothing.
        for (const auto &sv : std::as_const(m_candidates)) {
            if (sv && (sv->stopScrolling() || sv->pressOnMovedRow(m_pressGlobal)))
                m_swallow = true;
        }
        return m_swallow;
    }

    if (!m_pressed)
        return false;

    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF global = mouse->globalPosition();
        if (m_claimed) {
            m_claimed->dragTo(global, qint64(mouse->timestamp()));
            return true;
        }
        if (m_swallow)
            return true;
        const QPointF delta = global - m_pressGlobal;
        if (qMax(qAbs(delta.x()), qAbs(delta.y())) < slop)
            return false;
        const bool horizontal = qAbs(delta.x()) > qAbs(delta.y());
        for (const auto &sv : std::as_const(m_candidates)) {
            if (sv && (horizontal ? sv->canScrollHorizontally() : sv->canScrollVertically())) {
                m_claimed = sv;
                break;
            }
        }
        if (!m_claimed)
            return false;
        // Let the pressed widget go without a click, and the lists drop their highlights.
        if (m_target) {
            // A move far away first, so tap recognisers watching the press give up too.
            m_cancelling = true;
            const QPointF far(-100000, -100000);
            QMouseEvent away(QEvent::MouseMove, far, m_target->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                             mouse->modifiers());
            QCoreApplication::sendEvent(m_target, &away);
            QMouseEvent release(QEvent::MouseButtonRelease, far, m_target->mapToGlobal(far), Qt::LeftButton,
                                Qt::NoButton, mouse->modifiers());
            if (m_target)
                QCoreApplication::sendEvent(m_target, &release);
            m_cancelling = false;
        }
        for (const auto &sv : std::as_const(m_candidates)) {
            if (sv)
                sv->cancelTouches();
        }
        if (m_claimed) {
            m_claimed->beginDrag(global, qint64(mouse->timestamp()));
            return true;
        }
        reset();
        return true;
    }

    // release
    if (mouse->button() != Qt::LeftButton)
        return false;
    const bool handled = m_claimed || m_swallow;
    if (m_claimed)
        m_claimed->endDrag(mouse->globalPosition(), qint64(mouse->timestamp()));
    reset();
    return handled;
}
