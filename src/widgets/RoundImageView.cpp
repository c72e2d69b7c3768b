/*
 * Applies a valid frame itself, as the base takes only a parent, then rings and rounds a
 * layout-made view.
 */
#include "widgets/RoundImageView.h"

RoundImageView::RoundImageView(CreatedFrom from, const QRect &frame, QWidget *parent) : PictureView(parent) {
    if (frame.isValid())
        setGeometry(frame);
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().borderWidth = 2;
    look().borderColor = Qt::white;
    look().masksToBounds = true;
    look().cornerRadius = height() / 2.0;
}
