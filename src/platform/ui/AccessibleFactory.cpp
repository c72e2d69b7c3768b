#include "platform/ui/AccessibleFactory.h"

#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarAccessible.h"

#include <QAccessible>

void AccessibleFactory::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleFactory::create);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface *AccessibleFactory::create(const QString &className, QObject *object) {
    if (className == QLatin1String("TabBar"))
        if (auto *bar = qobject_cast<TabBar *>(object))
            return new TabBarAccessible(bar);
    return nullptr;
}
