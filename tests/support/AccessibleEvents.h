#pragma once
#include <QAccessible>
#include <QStringList>

// Qt's platform accessibility, whose header Qt keeps to itself: on the offscreen platform it is
// off, so that no event a screen reader would hear is sent. Declared here to switch it on.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility *accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration *platform_integration;
};

// What a screen reader is told, as "alert:AlertView" or "dialog:ActionView": the alerts and the
// dialogs that start, in order.
class AccessibleEvents {
public:
    static void listen() {
        if (QPlatformIntegration *platform = QGuiApplicationPrivate::platform_integration)
            if (QPlatformAccessibility *accessibility = platform->accessibility())
                accessibility->setActive(true);
        QAccessible::installUpdateHandler(&AccessibleEvents::hear);
    }
    static QStringList &told() {
        static QStringList list;
        return list;
    }

private:
    static void hear(QAccessibleEvent *event) {
        if (event->type() != QAccessible::Alert && event->type() != QAccessible::DialogStart)
            return;
        told() << QStringLiteral("%1:%2")
                      .arg(event->type() == QAccessible::Alert ? "alert" : "dialog")
                      .arg(event->object() ? event->object()->metaObject()->className() : "");
    }
};
