/*
 * Builds style sheet text, filled widgets and navigation bar pictures from the palette. The text
 * functions return strings for a style sheet, while fill works through the widget's QPalette. The
 * two bar functions switch a bar between see-through and solid, both with a background from
 * barPicture.
 */
#include "widgets/Looks.h"

#include <QWidget>

#include "platform/image/ImageOps.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "widgets/Palette.h"

namespace Looks {

QString text(const QColor &color, int pixelSize) {
    return QStringLiteral("color: %1; font-size: %2px;").arg(Palette::css(color)).arg(pixelSize);
}

QString orangeButton(int cornerRadius, int fontSize) {
    // The single-argument calls fill the first three markers in order; the last call fills the two
    // state colours together.
    return QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                          " border-radius: %2px; font-size: %3px; }"
                          "QPushButton:pressed { background: %4; }"
                          "QPushButton:disabled { background: %5; }")
        .arg(Palette::css(Palette::orange))
        .arg(cornerRadius)
        .arg(fontSize)
        .arg(Palette::css(Palette::orangePressed), Palette::css(Palette::disabled));
}

void fill(QWidget *view, const QColor &colour) {
    // Needed for the Window colour set below to be painted on a plain widget.
    view->setAutoFillBackground(true);
    QPalette look = view->palette();
    look.setColor(QPalette::Window, colour);
    view->setPalette(look);
}

QWidget *separator(QWidget *parent, const QRect &frame) {
    // The parent owns the line and deletes it; with a null parent the caller must.
    auto *line = new QWidget(parent);
    line->setGeometry(frame);
    fill(line, Palette::separator);
    return line;
}

QPixmap barPicture(qreal alpha) {
    // Works on a copy, so the shared palette colour keeps its own alpha.
    QColor c = Palette::orange;
    c.setAlphaF(float(alpha));
    return QPixmap::fromImage(ImageOps::imageWithColor(c, QSize(1, 1)));
}

void seeThroughBar(NavigationBar *bar, qreal alpha) {
    bar->setBarTintColor(Qt::black);
    bar->setBackgroundImage(barPicture(alpha));
    bar->setShadowImage(Image::imageNamed(QStringLiteral("00")));
    bar->setTranslucent(true);
}

// Changes the translucency and the background alone; the tint and the shadow picture stay as they
// were.
void opaqueBar(NavigationBar *bar) {
    bar->setTranslucent(false);
    bar->setBackgroundImage(barPicture(1));
}

} // namespace Looks
