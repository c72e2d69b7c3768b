#pragma once
#include <QStringList>
#include <functional>

class QWidget;

// What is wrong with how a window's controls and texts are laid out, as a person would see it:
//   - a control or text lies outside the window, or outside the view it sits in (cut by it),
//     unless it lies in a scroll view's content, which scrolling brings into view;
//   - two visible controls or texts of one parent overlap;
//   - a one-line text is wider than its label and does not end in "…", a wrapped one is taller;
//   - a button's title is wider than the button;
//   - a field without the focus whose text is wider than it does not show the text's start.
// Each fault names the widget by its path of object or class names and its text.
namespace LayoutCheck {
// A widget whose subtree is left out (drawn over the page on purpose: an alert, a pull header).
using Exempt = std::function<bool(const QWidget *)>;
// `overlay`: an item placed over its siblings on purpose (a round avatar over the top of the
// picture behind it), left out of the overlap check only.
QStringList faults(QWidget *window, const Exempt &exempt = {}, const Exempt &overlay = {});
} // namespace LayoutCheck
