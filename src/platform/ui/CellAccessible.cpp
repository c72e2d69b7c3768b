/*
 * Presents a table row or collection item to assistive technology as a list item, or as a grouping
 * when it merely holds controls. The group test is made again at each query, so role, selection
 * state and press action stay in step when the cell's content changes. A press goes through
 * KeyPressable, as one from the keyboard does.
 */
#include "platform/ui/CellAccessible.h"

#include "platform/ui/AccessibleText.h"
#include "platform/ui/CollectionCell.h"
#include "platform/ui/KeyPressable.h"
#include "platform/ui/TableCell.h"

// ListItem is just the role given to the base class; role() decides afresh at each call.
CellAccessible::CellAccessible(QWidget *cell) : QAccessibleWidget(cell, QAccessible::ListItem) {}

bool CellAccessible::isGroup() const {
    return AccessibleText::isGroupOfControls(widget());
}

QAccessible::Role CellAccessible::role() const {
    return isGroup() ? QAccessible::Grouping : QAccessible::ListItem;
}

QString CellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QString name = widget()->accessibleName().simplified();
    return name.isEmpty() ? AccessibleText::wordsUnder(widget()) : name;
}

bool CellAccessible::isSelected() const {
    // The two cell types keep their own selected flags; a widget of another type counts as not
    // selected.
    if (auto *row = qobject_cast<TableCell *>(widget()))
        return row->isSelected();
    if (auto *item = qobject_cast<CollectionCell *>(widget()))
        return item->isSelected();
    return false;
}

bool CellAccessible::takesTaps() const {
    // The list makes a row it takes taps on pressable by keys as well.
    return KeyPressable::isPressable(widget());
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // A group keeps the base state, so it is not offered as something to select.
    if (isGroup())
        return s;
    s.selectable = true;
    s.selected = isSelected();
    return s;
}

QStringList CellAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // The press is offered only if the cell is enabled, its list takes taps on it and it is no
    // group.
    if (widget()->isEnabled() && takesTaps() && !isGroup())
        names.prepend(pressAction());
    return names;
}

void CellAccessible::doAction(const QString &actionName) {
    if (actionName == pressAction() && widget()->isEnabled() && !isGroup())
        KeyPressable::press(widget());
    else
        QAccessibleWidget::doAction(actionName);
}
