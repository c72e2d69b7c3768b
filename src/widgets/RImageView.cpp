/*
 * Adds a ring and round corners to a layout-placed picture.
 */
#include "widgets/RImageView.h"

RImageView::RImageView(CreatedFrom from, const QRect &frame, QWidget *parent) : PictureView(parent) {
    // Must precede the radius, which is half the height; an empty frame changes nothing.
    if (frame.isValid())
        setGeometry(frame);
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().borderWidth = 4;
    look().borderColor = QColor(255, 162, 135);
    look().masksToBounds = true;
    look().cornerRadius = height() / 2.0;
}
