#include "platform/ui/ChooserAccessible.h"

#include "platform/ui/FieldNames.h"
#include "platform/ui/KeyPressable.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {
const char *kChooserProperty = "sf_chooser";
}

ChooserAccessible::ChooserAccessible(QWidget *field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

namespace {
// The field opens its list on a tap, as the screen that made it says.
void tapOpen(QWidget *field) {
    const QPointF at = QRectF(field->rect()).center();
    const QPointF global = field->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &release);
}
} // namespace

void ChooserAccessible::mark(QWidget *field, bool chooses) {
    if (field->property(kChooserProperty).toBool() == chooses)
        return;
    field->setProperty(kChooserProperty, chooses);
    // Tab reaches a chooser, and Space or Return opens its list, as a tap does.
    if (chooses)
        KeyPressable::make(field, [f = QPointer<QWidget>(field)] {
            if (f && f->isEnabled())
                tapOpen(f);
        });
    else
        KeyPressable::remove(field);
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
    tapOpen(widget());
}
