#include "platform/ui/FocusChain.h"

#include "platform/ui/Covering.h"

#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace {
struct FocusBlock {
    QRect key;  // where the group's first control stands, in window coordinates
    QRect area; // the group's view, in window coordinates
    int stack = 0;
    QList<QWidget *> controls;
};

void collect(QWidget *widget, QWidget *window, const QList<QWidget *> &covered, QList<QWidget *> &order,
             QList<QWidget *> &all);

// A group of views that the reading order keeps together.
FocusBlock blockOf(QWidget *child, QWidget *window, const QList<QWidget *> &covered, QList<QWidget *> &all) {
    FocusBlock block;
    block.area = QRect(child->mapTo(window, QPoint(0, 0)), child->size());
    collect(child, window, covered, block.controls, all);
    if (!block.controls.isEmpty()) {
        QWidget *first = block.controls.first();
        block.key = QRect(first->mapTo(window, QPoint(0, 0)), first->size());
    }
    return block;
}

// Rows from the top, each from the left: a block joins the row of the one before while it starts
// in that one's upper half. A block that starts above its parent's top (scrolled up) stands at
// that top.
QList<QWidget *> inReadingOrder(QList<FocusBlock> blocks, const QRect &parent) {
    for (FocusBlock &b : blocks)
        if (b.key.top() < parent.top())
            b.key.moveTop(parent.top());
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const FocusBlock &a, const FocusBlock &b) { return a.key.top() < b.key.top(); });
    for (qsizetype i = 0; i < blocks.size();) {
        const QRect &lead = blocks.at(i).key;
        qsizetype end = i + 1;
        while (end < blocks.size() && blocks.at(end).key.top() < lead.top() + qMax(1, lead.height() / 2))
            ++end;
        std::stable_sort(
            blocks.begin() + i, blocks.begin() + end,
            [](const FocusBlock &a, const FocusBlock &b) { return a.key.left() < b.key.left(); });
        i = end;
    }
    // A view laid on another reads with it: before it when it lies on its upper half (the bar
    // over a screen that lies under it), after it when on its lower half (a banner's dots).
    for (int stack = 0; stack < blocks.size(); ++stack) {
        auto on = std::find_if(blocks.begin(), blocks.end(),
                               [stack](const FocusBlock &b) { return b.stack == stack; });
        const auto under = std::find_if(blocks.begin(), blocks.end(), [&on](const FocusBlock &b) {
            return b.stack < on->stack && b.area != on->area && b.area.contains(on->area);
        });
        if (under == blocks.end())
            continue;
        const bool upper = on->area.center().y() < under->area.center().y();
        if (upper && under < on)
            std::rotate(under, on, on + 1);
        else if (!upper && on < under)
            std::rotate(on, on + 1, under + 1);
    }
    QList<QWidget *> order;
    for (const FocusBlock &b : std::as_const(blocks))
        order << b.controls;
    return order;
}

void collect(QWidget *widget, QWidget *window, const QList<QWidget *> &covered, QList<QWidget *> &order,
             QList<QWidget *> &all) {
    all << widget;
    if (FocusChain::takesTabFocus(widget))
        order << widget;
    QList<FocusBlock> blocks;
    for (QObject *o : widget->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || child->isHidden() || covered.contains(child))
            continue;
        FocusBlock block = blockOf(child, window, covered, all);
        block.stack = int(blocks.size());
        if (!block.controls.isEmpty())
            blocks << block;
    }
    if (widget == window) {
        // The window's subviews are layers: the root screen first, then what lies over it.
        for (const FocusBlock &b : std::as_const(blocks))
            order << b.controls;
        return;
    }
    order << inReadingOrder(blocks, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}
} // namespace

bool FocusChain::takesTabFocus(const QWidget *w) {
    // A control whose focus goes to another widget is reached as that one.
    return w && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
           !w->size().isEmpty() && !w->focusProxy();
}

QList<QWidget *> FocusChain::controls(QWidget *window) {
    QList<QWidget *> order, all;
    if (window)
        collect(window, window, Covering::coveredParts(), order, all);
    return order;
}

QWidget *FocusChain::next(QWidget *window, bool forward) {
    QList<QWidget *> order, all;
    if (!window)
        return nullptr;
    collect(window, window, Covering::coveredParts(), order, all);
    if (order.isEmpty())
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != window)
        focus = nullptr;
    const qsizetype at = order.indexOf(focus);
    if (at >= 0)
        return order.at((at + (forward ? 1 : order.size() - 1)) % order.size());
    if (!focus || focus == window)
        return forward ? order.first() : order.last();
    // From a view that is no control (a screen that was just shown): its first control, or the
    // one before that going back; from a view without controls, the nearest in the tree.
    for (qsizetype i = 0; i < order.size(); ++i)
        if (focus->isAncestorOf(order.at(i)))
            return forward ? order.at(i) : order.at((i + order.size() - 1) % order.size());
    const qsizetype from = all.indexOf(focus);
    if (from < 0)
        return forward ? order.first() : order.last();
    if (forward) {
        for (qsizetype i = from + 1; i < all.size(); ++i)
            if (order.contains(all.at(i)))
                return all.at(i);
        return order.first();
    }
    for (qsizetype i = from - 1; i >= 0; --i)
        if (order.contains(all.at(i)))
            return all.at(i);
    return order.last();
}
