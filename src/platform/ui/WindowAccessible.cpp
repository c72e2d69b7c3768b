/*
 * Gives accessibility clients the subviews of a Window that are not covered. Once install() has
 * registered the factory, Qt calls it when an interface for a widget is asked for. Counting,
 * indexing and hit testing all start from the same filtered list, built anew on each call, so an
 * index holds only while the children and what covers them stay unchanged.
 */
#include "platform/ui/WindowAccessible.h"

#include "platform/ui/Covering.h"

#include <QFocusFrame>

namespace {
QAccessibleInterface *windowAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("Window") && object && object->isWidgetType())
        return new WindowAccessible(static_cast<QWidget *>(object));
    // Null leaves the object to other factories and to the names of its base classes.
    return nullptr;
}
} // namespace

WindowAccessible::WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

void WindowAccessible::install() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(windowAccessibleFactory);
    }
}

QList<QWidget *> WindowAccessible::shownChildren() const {
    const QList<QWidget *> covered = Covering::coveredParts();
    QList<QWidget *> shown;
    for (QObject *o : widget()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // As the stock widget interface: no windows, no focus frames.
        if (w && !w->isWindow() && !qobject_cast<QFocusFrame *>(w) && !covered.contains(w))
            shown << w;
    }
    return shown;
}

int WindowAccessible::childCount() const {
    return int(shownChildren().size());
}

QAccessibleInterface *WindowAccessible::child(int index) const {
    const QList<QWidget *> shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index))
                                              : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    // A covered child is not in the list, so it gives -1 like a stranger.
    return int(shownChildren().indexOf(static_cast<QWidget *>(child->object())));
}

QAccessibleInterface *WindowAccessible::childAt(int x, int y) const {
    const QList<QWidget *> shown = shownChildren();
    // Children run from lowest to topmost, so searching from the back finds the view drawn on top
    // where two overlap.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        QWidget *w = *it;
        if (w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(w);
    }
    return nullptr;
}
