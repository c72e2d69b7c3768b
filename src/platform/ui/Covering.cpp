/*
 * Keeps focus and key events away from the parts of a window that a shown overlay covers, and
 * gives the earlier focus back afterwards. Live coverings sit in one shared list that the static
 * queries read, and each works out its parts afresh on every call, so a change in stacking or
 * visibility counts at once. cover() registers a covering and moves the focus, event filters and
 * focusChanged guard it, and end() unregisters it and restores the focus.
 */
#include "platform/ui/Covering.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
QList<QPointer<Covering>> &coverings() {
    static QList<QPointer<Covering>> all;
    return all;
}

bool inside(const QWidget *part, const QWidget *widget) {
    return part && widget && (part == widget || part->isAncestorOf(widget));
}
} // namespace

Covering::Covering(QWidget *overlay, QWidget *covered) : m_overlay(overlay), m_covered(covered) {
    overlay->installEventFilter(this);
    // Keys sent to covered widgets never pass the overlay's own filter, so the whole application
    // is watched too.
    qApp->installEventFilter(this);
    connect(overlay, &QObject::destroyed, this, [this] { end(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !m_ended && isCovered(now))
            takeFocus();
    });
}

Covering::~Covering() {
    qApp->removeEventFilter(this);
}

void Covering::cover(QWidget *overlay, QWidget *covered) {
    if (!overlay)
        return;
    // Ending an earlier covering first lets it give back the focus it took, so the new one can
    // record that widget in turn.
    uncover(overlay);
    auto *covering = new Covering(overlay, covered);
    coverings() << covering;
    covering->takeFocus();
}

void Covering::uncover(QWidget *overlay) {
    // Walks a copy, since end() removes entries from the shared list.
    for (const QPointer<Covering> &c : QList(coverings()))
        if (c && c->m_overlay == overlay)
            c->end();
}

QList<QWidget *> Covering::parts() const {
    if (m_ended || !m_overlay || m_overlay->isHidden())
        return {};
    if (m_covered)
        return {m_covered.data()};
    // The window's subviews under the overlay's own: the window stacks its children in order.
    QWidget *top = m_overlay;
    // Climbs to the window's direct child that holds the overlay: with children A, B, C and the
    // overlay inside C, the result is A and B.
    while (top->parentWidget() && !top->parentWidget()->isWindow())
        top = top->parentWidget();
    QWidget *window = top->parentWidget();
    if (!window || top->isWindow())
        return {};
    QList<QWidget *> below;
    for (QObject *child : window->children()) {
        if (child == top)
            break;
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            below << w;
    }
    return below;
}

QList<QWidget *> Covering::coveredParts() {
    QList<QWidget *> all;
    for (const QPointer<Covering> &c : coverings())
        if (c)
            all << c->parts();
    return all;
}

bool Covering::isCovered(const QWidget *widget) {
    for (const QPointer<Covering> &c : coverings())
        if (c)
            for (const QWidget *part : c->parts())
                if (inside(part, widget))
                    return true;
    return false;
}

void Covering::takeFocus() {
    if (!m_overlay || m_overlay->isHidden())
        return;
    QWidget *window = m_overlay->window();
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        focus = window->focusWidget();
    bool covered = false;
    for (const QWidget *part : parts())
        covered = covered || inside(part, focus);
    if (focus && focus != window && !covered)
        return;
    // Recorded once, so a covered widget that grabs the focus later does not replace the one to
    // return to.
    if (covered && !m_focusBefore)
        m_focusBefore = focus;
    m_overlay->setFocus(Qt::OtherFocusReason);
}

void Covering::end() {
    if (m_ended)
        return;
    // Set before isCovered() below, so this covering's own parts no longer count; another overlay
    // over the widget still blocks the return.
    m_ended = true;
    coverings().removeAll(this);
    // Deferred because end() can run inside this object's own event filter.
    deleteLater();
    QWidget *before = m_focusBefore;
    if (!before || isCovered(before) || !before->isVisibleTo(before->window()))
        return;
    // Back where it was, unless the person moved on from the overlay meanwhile.
    QWidget *focus = QApplication::focusWidget();
    const bool inOverlay = m_overlay && inside(m_overlay, focus);
    if (!focus || focus == before->window() || inOverlay || !focus->isVisible())
        before->setFocus(Qt::OtherFocusReason);
}

bool Covering::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Hide:
        // A hide event also comes when only an ancestor hides; isHidden() is then false and the
        // covering stays.
        if (watched == m_overlay && m_overlay->isHidden())
            end();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // Whatever slips past the focus (a covered screen that takes it back) gets no key.
        return watched->isWidgetType() && !m_ended && watched != m_overlay &&
               [this, w = static_cast<QWidget *>(watched)] {
                   for (const QWidget *part : parts())
                       if (inside(part, w))
                           return true;
                   return false;
               }();
    default:
        return false;
    }
}
