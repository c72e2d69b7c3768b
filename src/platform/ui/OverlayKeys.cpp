#include "platform/ui/OverlayKeys.h"

#include "platform/ui/Covering.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace {
// Overlays on show that hold the keys, oldest first.
QList<OverlayKeys *> &heldOverlays() {
    static QList<OverlayKeys *> list;
    return list;
}

QPoint readingPlace(const QWidget *item, const QWidget *overlay) {
    return item->mapTo(overlay->window(), QPoint(0, 0));
}
} // namespace

OverlayKeys::OverlayKeys(QWidget *overlay, std::function<void()> escape)
    : QObject(overlay), m_overlay(overlay), m_escape(std::move(escape)) {}

OverlayKeys::~OverlayKeys() {
    heldOverlays().removeAll(this);
}

QList<QWidget *> OverlayKeys::items() const {
    QList<QWidget *> list;
    if (m_items) {
        list = m_items();
    } else {
        const QList<QAbstractButton *> buttons = m_overlay->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons)
            if (b->isVisibleTo(m_overlay) && b->isEnabled() && !m_skipped.contains(b))
                list << b;
    }
    std::stable_sort(list.begin(), list.end(), [this](QWidget *a, QWidget *b) {
        const QPoint pa = readingPlace(a, m_overlay), pb = readingPlace(b, m_overlay);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return list;
}

void OverlayKeys::hold() {
    if (m_holding)
        return;
    m_holding = true;
    QWidget *focus = QApplication::focusWidget();
    m_focusBefore = focus && !isInside(focus) ? focus : nullptr;
    heldOverlays().append(this);
    if (m_coveredPart)
        Covering::cover(m_overlay, m_coveredPart);
    else if (m_covers && m_overlay->parentWidget() && m_overlay->parentWidget()->isWindow())
        Covering::cover(m_overlay);
    qApp->installEventFilter(this);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &OverlayKeys::focusChanged);
    if (active() == this)
        focusDefault();
}

void OverlayKeys::release() {
    if (!m_holding)
        return;
    m_holding = false;
    if (m_covers)
        Covering::uncover(m_overlay);
    qApp->removeEventFilter(this);
    disconnect(m_focusWatch);
    QList<OverlayKeys *> &held = heldOverlays();
    const qsizetype at = held.indexOf(this);
    held.removeAll(this);
    // One opened over this one goes back, when it closes, to where this one would have.
    if (at >= 0 && at < held.size()) {
        held.at(at)->m_focusBefore = m_focusBefore;
        return;
    }
    QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    // Back to a control; a view the focus was parked on is left to the covering's own return.
    const bool canReturn =
        before && before->isVisible() && before->isEnabled() && before->focusPolicy() != Qt::NoFocus;
    if (OverlayKeys *next = active(); next && !(canReturn && next->isInside(before))) {
        next->focusDefault();
        return;
    }
    if (canReturn) {
        before->setFocus(Qt::OtherFocusReason);
    } else if (QWidget *focus = QApplication::focusWidget(); focus && isInside(focus)) {
        QWidget *window = m_overlay->window();
        window->setFocus(Qt::OtherFocusReason);
        // A control whose screen went meanwhile (one pushed over it) leaves the keys with what
        // shows in its place, where that screen's keys (Escape) are heard; once the closing is
        // done, as the screens may be going too.
        if (before)
            QTimer::singleShot(0, window, [before, window] {
                if (before && QApplication::focusWidget() == window)
                    if (QWidget *near = KeyboardFocus::shownAround(before))
                        near->setFocus(Qt::OtherFocusReason);
            });
    }
}

QWidget *OverlayKeys::focusToReturnTo() {
    const QList<OverlayKeys *> &held = heldOverlays();
    return held.isEmpty() ? nullptr : held.first()->m_focusBefore.data();
}

QWidget *OverlayKeys::holder() {
    OverlayKeys *keys = active();
    return keys ? keys->m_overlay : nullptr;
}

OverlayKeys *OverlayKeys::active() {
    const QList<OverlayKeys *> &held = heldOverlays();
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        if ((*it)->m_overlay->isVisible() && !(*it)->isCovered() && !Covering::isCovered((*it)->m_overlay))
            return *it;
    return nullptr;
}

bool OverlayKeys::isCovered() const {
    QWidget *place = m_overlay;
    while (place->parentWidget() && !place->parentWidget()->isWindow())
        place = place->parentWidget();
    QWidget *top = place->parentWidget();
    if (!top)
        return false;
    const QObjectList &stack = top->children();
    for (qsizetype i = stack.indexOf(place) + 1; i < stack.size(); ++i) {
        auto *above = qobject_cast<QWidget *>(stack.at(i));
        if (above && above->isVisible() && ViewController::forView(above))
            return true;
    }
    return false;
}

bool OverlayKeys::isInside(const QWidget *widget) const {
    return widget && (widget == m_overlay || m_overlay->isAncestorOf(widget));
}

bool OverlayKeys::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride &&
        type != QEvent::Shortcut && type != QEvent::InputMethod)
        return false;
    if (active() != this)
        return false;
    QObject *target = watched;
    if (auto *shortcut = qobject_cast<QShortcut *>(watched))
        target = shortcut->parent();
    auto *widget = qobject_cast<QWidget *>(target);
    // Other windows (the desktop's file dialog) keep their keys.
    if (!widget || widget->window() != m_overlay->window())
        return false;
    // A field of the overlay's own types as any field does.
    if (isInside(widget) && Keyboard::isTextInput(widget) && type != QEvent::Shortcut)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here, so that no shortcut of the screens behind fires.
        event->accept();
        return true;
    }
    if (!isInside(widget)) {
        // Nothing behind takes a key; the overlay answers it instead.
        if (type == QEvent::KeyPress)
            handleKey(static_cast<QKeyEvent *>(event));
        event->accept();
        return true;
    }
    // Inside, what the overlay does not take goes on to its item (a list's own keys); on its
    // way up, past the overlay, it is stopped above.
    if (type == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return type == QEvent::Shortcut;
}

void OverlayKeys::itemsChanged() {
    if (m_holding && active() == this && !items().contains(QApplication::focusWidget()))
        focusDefault();
}

bool OverlayKeys::handleKey(QKeyEvent *event) {
    QPointer<OverlayKeys> self(this);
    const int key = event->key();
    // Keys that reach no item of the overlay start from its default item.
    if (!items().contains(QApplication::focusWidget())) {
        focusDefault();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    if (m_keyHandler && m_keyHandler(key))
        return true;
    if (!self)
        return true;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (key) {
    case Qt::Key_Tab:
        if (plain)
            step(event->modifiers() & Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_Backtab:
        if (plain)
            step(-1);
        return true;
    case Qt::Key_Escape:
        if (m_escape)
            m_escape();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        QWidget *focus = QApplication::focusWidget();
        if (event->isAutoRepeat() || !items().contains(focus))
            return true;
        return press(focus);
    }
    default:
        return false;
    }
}

void OverlayKeys::focusItem(QWidget *item) {
    if (!item)
        return;
    // As on the phone, the platform keeps plain controls out of the focus; an overlay's own
    // items take it while the overlay holds the keys.
    if (!(item->focusPolicy() & Qt::TabFocus))
        item->setFocusPolicy(Qt::StrongFocus);
    item->setFocus(Qt::TabFocusReason);
}

void OverlayKeys::focusDefault() {
    QWidget *item = m_defaultItem ? m_defaultItem() : nullptr;
    if (!item) {
        const QList<QWidget *> list = items();
        item = list.isEmpty() ? nullptr : list.first();
    }
    if (item)
        focusItem(item);
    else
        m_overlay->setFocus(Qt::OtherFocusReason);
}

void OverlayKeys::step(int by) {
    const QList<QWidget *> list = items();
    if (list.isEmpty())
        return;
    const qsizetype at = list.indexOf(QApplication::focusWidget());
    const qsizetype n = list.size();
    const qsizetype next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
    focusItem(list.at(next));
}

bool OverlayKeys::press(QWidget *item) {
    if (m_press) {
        m_press(item);
        return true;
    }
    auto *button = qobject_cast<QAbstractButton *>(item);
    if (button)
        button->click();
    return button;
}

void OverlayKeys::focusChanged(QWidget *, QWidget *now) {
    // Something behind took the focus while the overlay holds the keys (a screen focusing its
    // field on a reply): it has it again once the overlay closes.
    if (!now || active() != this || isInside(now) || now->window() != m_overlay->window())
        return;
    // A field a screen behind focuses (its check naming the field to mend) has the focus once
    // the overlay closes; not a button the click that opened the overlay left the focus on.
    if (Keyboard::isTextInput(now))
        m_focusBefore = now;
    focusDefault();
}
