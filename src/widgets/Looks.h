#pragma once
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class NavigationBar;
class QWidget;

// The looks several screens share, built from the palette.
namespace Looks {
// A label's or button's text: "color: …; font-size: …px;".
QString text(const QColor &color, int pixelSize);
// The orange button with white text: darker while held, grey while it cannot be used.
QString orangeButton(int cornerRadius, int fontSize = 16);
// Paints the whole of `view` in `colour` behind its children.
void fill(QWidget *view, const QColor &colour);
// A one-point line in the separator colour, placed at `frame`.
QWidget *separator(QWidget *parent, const QRect &frame);

// The bar's background: one orange point at `alpha` (0 clear, 1 solid).
QPixmap barPicture(qreal alpha);
// The see-through bar the home and store tabs show over their headers.
void seeThroughBar(NavigationBar *bar, qreal alpha);
// The solid orange bar every other screen expects, as a tab leaves it.
void opaqueBar(NavigationBar *bar);
} // namespace Looks
