/*
 * Rounds a layout-placed label by half its height when built: 40 gives 20.
 */
#include "widgets/R1Lable.h"

R1Lable::R1Lable(CreatedFrom from, const QRect &frame, QWidget *parent) : LookLabel(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().masksToBounds = true;
    look().cornerRadius = height() / 2.0;
}
