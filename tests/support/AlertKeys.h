#pragma once
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/ui/AlertView.h"

// Closes the alert on top as a person at the keyboard does: Escape, sent to the window that holds
// the focus (the alert holds the keys while it shows). True when an alert was there to close.
inline bool closeAlertWithEscape() {
    AlertView *alert = AlertView::lastAlert();
    if (!alert)
        return false;
    QWidget *focus = QApplication::focusWidget();
    QWindow *window = (focus ? focus : alert)->window()->windowHandle();
    if (!window)
        return false;
    QTest::keyClick(window, Qt::Key_Escape);
    return !AlertView::visibleAlerts().contains(alert);
}
