#include "platform/ui/ChooserAccessible.h"

#include "platform/ui/FieldNames.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {
const char *kChooserProperty = "sf_chooser";
}

ChooserAccessible::ChooserAccessible(QWidget *field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

void ChooserAccessible::mark(QWidget *field, bool chooses) {
    if (field->property(kChooserProperty).toBool() == chooses)
        return;
    field->setProperty(kChooserProperty, chooses);
    // The interface made for the field's old kind goes; the next one asked is of the new kind.
    if (QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(field)))
        QAccessible::deleteAccessibleInterface(id);
}

bool ChooserAccessible::isChooser(const QObject *object) {
    return object->property(kChooserProperty).toBool();
}

QString ChooserAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return widget()->property("text").toString();
    if (t == QAccessible::Name)
        FieldNames::name(widget());
    return QAccessibleWidget::text(t);
}

QAccessible::State ChooserAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = false;
    s.readOnly = false;
    s.hasPopup = true;
    return s;
}

QStringList ChooserAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void ChooserAccessible::doAction(const QString &actionName) {
    if (actionName != pressAction() || !widget()->isEnabled()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The field opens its list on a tap, as the screen that made it says.
    const QPointF at = QRectF(widget()->rect()).center();
    const QPointF global = widget()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &release);
}
