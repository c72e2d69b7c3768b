/*
 * Makes labels by changing copies of their font and palette and setting them back, so the
 * properties not named here are kept. The parent owns the label.
 */
#include "widgets/PlainLabel.h"

#include "widgets/EndElidedLabel.h"

QLabel *PlainLabel::make(QWidget *parent, int pixelSize, const QColor &colour, Qt::Alignment alignment) {
    auto *label = new EndElidedLabel(parent);
    label->setAlignment(alignment);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    if (colour.isValid()) {
        QPalette pal = label->palette();
        // Without a colour group this sets the active, inactive and disabled colours alike, so a
        // disabled label does not turn grey.
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }
    return label;
}

QLabel *PlainLabel::make(QWidget *parent, const QRect &frame, int pixelSize, const QColor &colour,
                         Qt::Alignment alignment) {
    QLabel *label = make(parent, pixelSize, colour, alignment);
    label->setGeometry(frame);
    return label;
}

void PlainLabel::setBackground(QLabel *label, const QColor &colour) {
    // A palette colour alone paints nothing on a plain child widget; the fill flag switches it on
    // or off.
    label->setAutoFillBackground(colour.isValid());
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour.isValid() ? colour : QColor(Qt::transparent));
    label->setPalette(pal);
}
