#pragma once
#include <QAccessible>
#include <QString>

class QWidget;

// How an overlay shows itself to a screen reader: an alert as an alert, a sheet, a tip, a list
// or the guide as a dialog, named by its words; announce() tells the reader it has come.
class OverlayAccessible {
public:
    static void expose(QWidget *overlay, QAccessible::Role role, const QString &name,
                       const QString &description = {});
    // An alert's alert event, a dialog's start.
    static void announce(QWidget *overlay);
    static QAccessible::Role roleOf(const QWidget *overlay);
};
