/*
 * Gives plain widgets an overlay role for screen readers without subclassing them. expose() stores
 * the role as a dynamic property, and a factory installed once reads it back when Qt asks for the
 * widget's interface. Call expose() before announce(), which picks its event from the stored role.
 */
#include "platform/ui/OverlayAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
constexpr const char *kOverlayRoleProperty = "sf_overlayRole";

// The overlay's own role; its texts are the widget's accessible name and description.
class OverlayInterface : public QAccessibleWidget {
public:
    OverlayInterface(QWidget *overlay, QAccessible::Role role) : QAccessibleWidget(overlay, role) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = true;
        return s;
    }
};

QAccessibleInterface *overlayInterface(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Widgets without the property get null here, which leaves them to Qt's other factories.
    const QVariant role = widget->property(kOverlayRoleProperty);
    return role.isValid() ? new OverlayInterface(widget, QAccessible::Role(role.toInt())) : nullptr;
}
} // namespace

void OverlayAccessible::expose(QWidget *overlay, QAccessible::Role role, const QString &name,
                               const QString &description) {
    // The static's initialiser runs once however many overlays are exposed, so the factory is not
    // installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(overlayInterface);
        return true;
    }();
    Q_UNUSED(installed);
    overlay->setProperty(kOverlayRoleProperty, int(role));
    overlay->setAccessibleName(name);
    overlay->setAccessibleDescription(description);
}

void OverlayAccessible::announce(QWidget *overlay) {
    // AlertMessage sends Alert; any other role, NoRole included, sends DialogStart.
    QAccessibleEvent event(overlay, roleOf(overlay) == QAccessible::AlertMessage ? QAccessible::Alert
                                                                                 : QAccessible::DialogStart);
    QAccessible::updateAccessibility(&event);
}

QAccessible::Role OverlayAccessible::roleOf(const QWidget *overlay) {
    const QVariant role = overlay ? overlay->property(kOverlayRoleProperty) : QVariant();
    return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::NoRole;
}
