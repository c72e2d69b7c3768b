#pragma once
#include <QString>

class QLabel;
class QWidget;

// The words a screen reader speaks for a view that has no title of its own.
namespace AccessibleText {
// A label's text as plain words on one line.
QString plainTextOf(const QLabel *label);
// The texts of the shown labels under root, in reading order (top to bottom, then left to
// right), leaving out those of the controls inside it, which speak for themselves.
QString wordsUnder(const QWidget *root);
// Whether a control (a button, a field, a row, a pressable view) lies under root.
bool holdsControls(const QWidget *root);
// A row that only holds controls of its own (a bar of sort buttons, a strip of tiles) and has no
// words: a group of them, not an item to press.
bool isGroupOfControls(const QWidget *row);
// The row, tile or banner that holds w (a table or collection cell, or a pressable panel), or
// none.
QWidget *rowOf(const QWidget *w);
// The name a screen reader gives w (empty when it has none).
QString nameOf(QWidget *w);
} // namespace AccessibleText
