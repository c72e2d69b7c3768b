/*
 * Reports a button's name, state and actions to assistive technology. The name comes from the
 * accessible name, else the title, else the words of the labels inside; in the first two cases the
 * name of the surrounding row is added. Actions go through click(), so they have the effect of a
 * user's click, including the toggling of a checkable button.
 */
#include "platform/ui/ButtonAccessible.h"

#include "platform/ui/AccessibleText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {
QAccessible::Role roleOfButton(const QAbstractButton *button) {
    // Check boxes and radio buttons are QAbstractButtons as well, so they are picked out before
    // the general role.
    if (qobject_cast<const QCheckBox *>(button))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton *>(button))
        return QAccessible::RadioButton;
    return QAccessible::Button;
}

QString withoutMnemonic(QString text) {
    // In Qt button texts "&&" stands for a real ampersand and a single "&" marks the shortcut
    // letter. The pair is parked as \x1f while the single ones are removed: "&Save && Close"
    // becomes "Save & Close".
    return text.replace(QLatin1String("&&"), QLatin1String("\x1f"))
        .remove('&')
        .replace('\x1f', '&')
        .simplified();
}
} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, roleOfButton(button)) {}

QAbstractButton *ButtonAccessible::button() const {
    return static_cast<QAbstractButton *>(widget());
}

// Sets *fromLabels once the search reaches the labels, even if they have no words either. The
// pointer is written unchecked, so it must not be null.
QString ButtonAccessible::ownName(bool *fromLabels) const {
    *fromLabels = false;
    if (const QString name = button()->accessibleName().simplified(); !name.isEmpty())
        return name;
    if (const QString title = withoutMnemonic(button()->text()); !title.isEmpty())
        return title;
    *fromLabels = true;
    return AccessibleText::wordsUnder(button());
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Description) {
        const QString description = button()->accessibleDescription();
        return description.isEmpty() ? button()->toolTip() : description;
    }
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    bool fromLabels = false;
    const QString own = ownName(&fromLabels);
    // A row's own button (not the row's words themselves) says which row it acts on.
    if (own.isEmpty() || fromLabels)
        return own;
    const QString row = AccessibleText::nameOf(AccessibleText::rowOf(button()));
    // An empty row name adds nothing, and a row name that already contains the button's words
    // would repeat them.
    if (row.isEmpty() || row.contains(own))
        return own;
    return own + ' ' + row;
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    QAbstractButton *b = button();
    s.pressed = b->isDown();
    if (b->isCheckable()) {
        s.checkable = true;
        s.checked = b->isChecked();
    }
    // A chosen sort or filter: checked, or selected its own way.
    if (b->property("selected").toBool() || (b->isCheckable() && b->isChecked())) {
        s.selectable = true;
        s.selected = true;
    }
    if (auto *push = qobject_cast<QPushButton *>(b); push && push->isDefault())
        s.defaultButton = true;
    return s;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Offered first, and only while the button is enabled; doAction() tests this again, since the
    // button may have been disabled after the names were read.
    if (button()->isEnabled())
        names.prepend(button()->isCheckable() ? toggleAction() : pressAction());
    return names;
}

void ButtonAccessible::doAction(const QString &actionName) {
    if (!button()->isEnabled())
        return;
    // Both names click, whichever of them actionNames() offered for this button.
    if (actionName == pressAction() || actionName == toggleAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
