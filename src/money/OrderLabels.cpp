/*
 * Makes labels from a size, a colour and an alignment, and switches their background on and off
 * through the palette.
 */
#include "money/OrderLabels.h"

#include <QLabel>

QLabel *OrderLabels::make(QWidget *parent, int pixelSize, const QColor &colour, Qt::Alignment alignment) {
    auto *label = new QLabel(parent);
    // Server text that looks like markup is shown as written instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

void OrderLabels::setBackground(QLabel *label, const QColor &colour) {
    // The palette's Window colour is painted only while auto-fill is on, so an invalid colour also
    // removes an earlier background.
    label->setAutoFillBackground(colour.isValid());
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour.isValid() ? colour : QColor(Qt::transparent));
    label->setPalette(pal);
}
