#pragma once
#include <QList>

class QWidget;

// The order Tab and Shift+Tab go through a window: every shown, enabled control that takes the
// focus by Tab, in reading order (rows from the top, each from the left), a group of views
// (a screen, a row, a scroll view's content) kept together where its first control stands, the
// window's subviews from the lowest up. What an overlay covers is left out (see Covering).
namespace FocusChain {
QList<QWidget *> controls(QWidget *window);
// The control after (or before) the focus widget, going round; none when there is none.
QWidget *next(QWidget *window, bool forward);
bool takesTabFocus(const QWidget *widget);
} // namespace FocusChain
