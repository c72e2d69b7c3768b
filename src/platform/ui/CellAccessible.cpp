#include "platform/ui/CellAccessible.h"

#include "platform/ui/AccessibleText.h"
#include "platform/ui/CollectionCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableCell.h"
#include "platform/ui/TableView.h"

namespace {
template <class List> List *listOf(const QWidget *cell) {
    for (QWidget *up = cell->parentWidget(); up; up = up->parentWidget())
        if (auto *list = qobject_cast<List *>(up))
            return list;
    return nullptr;
}
} // namespace

CellAccessible::CellAccessible(QWidget *cell) : QAccessibleWidget(cell, QAccessible::ListItem) {}

bool CellAccessible::isGroup() const {
    return widget()->accessibleName().isEmpty() && AccessibleText::wordsUnder(widget()).isEmpty() &&
           AccessibleText::holdsControls(widget());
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
    if (auto *row = qobject_cast<TableCell *>(widget()))
        return row->isSelected();
    if (auto *item = qobject_cast<CollectionCell *>(widget()))
        return item->isSelected();
    return false;
}

bool CellAccessible::takesTaps() const {
    if (qobject_cast<TableCell *>(widget())) {
        TableView *table = listOf<TableView>(widget());
        return table && table->allowsSelection() &&
               table->indexPathForCell(qobject_cast<TableCell *>(widget())).isValid();
    }
    CollectionView *list = listOf<CollectionView>(widget());
    return list && list->allowsSelection() &&
           list->indexPathForCell(qobject_cast<CollectionCell *>(widget())).isValid();
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (isGroup())
        return s;
    s.selectable = true;
    s.selected = isSelected();
    return s;
}

QStringList CellAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled() && takesTaps() && !isGroup())
        names.prepend(pressAction());
    return names;
}

void CellAccessible::doAction(const QString &actionName) {
    if (actionName != pressAction() || !widget()->isEnabled()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (auto *row = qobject_cast<TableCell *>(widget())) {
        if (TableView *table = listOf<TableView>(row); table && table->allowsSelection())
            if (const IndexPath at = table->indexPathForCell(row); at.isValid())
                table->tapRow(at);
        return;
    }
    auto *item = qobject_cast<CollectionCell *>(widget());
    if (CollectionView *list = item ? listOf<CollectionView>(item) : nullptr; list && list->allowsSelection())
        if (const IndexPath at = list->indexPathForCell(item); at.isValid())
            list->tapItem(at);
}
