/*
 * Rounds a layout-made panel and sets its half-opaque black shadow slightly downwards; one made in
 * code gets neither here.
 */
#include "widgets/RoundView.h"

RoundView::RoundView(CreatedFrom from, const QRect &frame, QWidget *parent)
    : LookControl(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().shadowColor = Qt::black;
    look().shadowOffset = QPointF(0, 0.5);
    look().shadowOpacity = 0.5;
    look().shadowRadius = 0.5;
    look().cornerRadius = height() / 2.0;
    look().masksToBounds = false;
}
