#pragma once
#include <QString>

class QAccessibleInterface;
class QObject;

// The accessible interfaces of the platform's own kinds of widget, the way the phone's stock
// controls give them to every app. Installed once, with the first window.
namespace AccessibleFactory {
void install();
// The factory itself: an interface for object when its class (named by className, one of the
// classes it is or derives from) is one of ours, else none.
QAccessibleInterface *create(const QString &className, QObject *object);
} // namespace AccessibleFactory
