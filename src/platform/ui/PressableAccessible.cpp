/*
 * Presents a custom view as a button, adding a press action that is carried out by KeyPressable.
 */
#include "platform/ui/PressableAccessible.h"

#include "platform/ui/AccessibleText.h"
#include "platform/ui/KeyPressable.h"

PressableAccessible::PressableAccessible(QWidget *view) : QAccessibleWidget(view, QAccessible::Button) {}

QString PressableAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // Simplified first, so a name of spaces alone counts as empty and the label words are used.
    const QString name = widget()->accessibleName().simplified();
    return name.isEmpty() ? AccessibleText::wordsUnder(widget()) : name;
}

QStringList PressableAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled() && KeyPressable::isPressable(widget()))
        names.prepend(pressAction());
    return names;
}

void PressableAccessible::doAction(const QString &actionName) {
    // Enabled is checked again, as the view may have been disabled since the actions were listed.
    if (actionName == pressAction() && widget()->isEnabled())
        KeyPressable::press(widget());
    else
        QAccessibleWidget::doAction(actionName);
}
