#include "platform/ui/KeyboardFocus.h"

#include "platform/ui/Covering.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/KeyPressable.h"
#include "platform/ui/ScrollView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>

namespace {
// Room left past the focused control, so the row after it comes into view (a table makes the
// cells of the rows it shows only).
constexpr int kFocusScrollRoom = 12;

bool hiddenInShownWindow(const QWidget *widget) {
    return !widget->isWindow() && !widget->isVisible() && widget->window()->isVisible();
}

bool movesFocus(const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}
} // namespace

KeyboardFocus::KeyboardFocus() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        focusChanged(now);
        if (!now && old)
            keepFocusNear(old);
    });
    qApp->installEventFilter(this);
}

KeyboardFocus *KeyboardFocus::install() {
    static KeyboardFocus *one = new KeyboardFocus;
    return one;
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_byKeys) {
            m_byKeys = false;
            delete m_ring.data();
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // A screen out of sight (under a pushed one, a tab not shown) takes no key, even where
        // it took the focus while hidden.
        if (watched->isWidgetType() && hiddenInShownWindow(static_cast<QWidget *>(watched)))
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        break;
    default:
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (movesFocus(key) && !m_byKeys) {
        m_byKeys = true;
        if (QWidget *focus = QApplication::focusWidget())
            showRing(focus);
    }
    // Return presses a focused button as Space does; a desktop dialog keeps its own default.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->hasFocus() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat() ||
        button->window()->inherits("QDialog") ||
        button->findChild<KeyPressable *>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    button->click();
    return true;
}

void KeyboardFocus::focusChanged(QWidget *now) {
    delete m_ring.data();
    // Qt lets a hidden widget take the focus; unless it shows by the time this change is done
    // (a tab's screen shows after it is told it appears), the focus goes to what is shown.
    if (now && hiddenInShownWindow(now))
        QTimer::singleShot(0, this, [now = QPointer<QWidget>(now)] {
            if (!now || now != QApplication::focusWidget() || !hiddenInShownWindow(now))
                return;
            QWidget *shown = now->parentWidget();
            while (!shown->isWindow() && !shown->isVisible())
                shown = shown->parentWidget();
            shown->setFocus(Qt::OtherFocusReason);
        });
    if (!m_byKeys || !now)
        return;
    scrollIntoView(now);
    showRing(now);
}

void KeyboardFocus::keepFocusNear(QWidget *old) {
    // A field that gives its focus up (clearFocus) leaves it nowhere, where Tab starts over and
    // no screen's keys (Escape, Ctrl+1 ...) are heard: it stays with the nearest view shown.
    QWidget *window = old->window();
    if (window != QApplication::activeWindow() || window == old)
        return;
    QTimer::singleShot(0, this, [old = QPointer<QWidget>(old), window = QPointer<QWidget>(window)] {
        if (!old || !window || QApplication::focusWidget() || window != QApplication::activeWindow())
            return;
        if (QWidget *near = shownAround(old))
            near->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *KeyboardFocus::shownAround(QWidget *widget) {
    QWidget *window = widget->window();
    QWidget *near = widget->parentWidget();
    while (near && near != window && (!near->isVisible() || Covering::isCovered(near)))
        near = near->parentWidget();
    return near != window ? near : nullptr;
}

void KeyboardFocus::showRing(QWidget *control) {
    if (m_ring && m_ring->parentWidget() == control)
        return;
    delete m_ring.data();
    if (FocusChain::takesTabFocus(control) && !FocusRing::isDrawnByControl(control))
        m_ring = new FocusRing(control);
}

void KeyboardFocus::scrollIntoView(QWidget *widget) {
    for (QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *scroll = qobject_cast<ScrollView *>(p);
        if (!scroll)
            continue;
        const QRect inView(widget->mapTo(scroll, QPoint(0, 0)), widget->size());
        const QRectF inContent = QRectF(inView).translated(scroll->contentOffset());
        if (!scroll->isPagingEnabled()) {
            scroll->scrollRectToVisible(inContent.adjusted(0, -kFocusScrollRoom, 0, kFocusScrollRoom), false);
            continue;
        }
        // A paging view rests on a page: the one that holds the control.
        const QSizeF page = scroll->size();
        if (page.isEmpty())
            continue;
        const QPointF min = scroll->minimumContentOffset(), max = scroll->maximumContentOffset();
        const QPointF at(std::floor(inContent.center().x() / page.width()) * page.width(),
                         std::floor(inContent.center().y() / page.height()) * page.height());
        scroll->setContentOffset(QPointF(qBound(min.x(), at.x(), max.x()), qBound(min.y(), at.y(), max.y())),
                                 false);
    }
}
