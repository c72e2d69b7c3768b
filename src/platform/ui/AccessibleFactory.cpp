#include "platform/ui/AccessibleFactory.h"

#include "platform/ui/ButtonAccessible.h"
#include "platform/ui/CellAccessible.h"
#include "platform/ui/ChooserAccessible.h"
#include "platform/ui/CollectionCell.h"
#include "platform/ui/FieldNames.h"
#include "platform/ui/KeyPressable.h"
#include "platform/ui/PressableAccessible.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarAccessible.h"
#include "platform/ui/TableCell.h"

#include <QAbstractButton>
#include <QAccessible>

void AccessibleFactory::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleFactory::create);
        FieldNames::install();
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface *AccessibleFactory::create(const QString &className, QObject *object) {
    // Asked first with the object's own class, then with each class it derives from: answered
    // once, at the first.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *bar = qobject_cast<TabBar *>(widget))
        return new TabBarAccessible(bar);
    if (ChooserAccessible::isChooser(widget))
        return new ChooserAccessible(widget);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return new ButtonAccessible(button);
    if (qobject_cast<TableCell *>(widget) || qobject_cast<CollectionCell *>(widget))
        return new CellAccessible(widget);
    if (KeyPressable::isPressable(widget))
        return new PressableAccessible(widget);
    // Fields keep the toolkit's own interface, with the name FieldNames gives them as they show
    // (not here: a name set now would ask for the interface being made).
    return nullptr;
}
