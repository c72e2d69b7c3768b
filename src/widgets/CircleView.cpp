/*
 * Rounds only a view placed by a layout description; one made in code stays as LookView built it.
 */
#include "widgets/CircleView.h"

CircleView::CircleView(CreatedFrom from, const QRect &frame, QWidget *parent)
    : LookView(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().cornerRadius = height() / 2.0;
    look().masksToBounds = false;
}
