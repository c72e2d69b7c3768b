/*
 * Gives buttons placed by a layout description rounded, clipped corners; those made in code skip
 * this.
 */
#include "widgets/FGButton.h"

FGButton::FGButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().cornerRadius = 16;
    look().masksToBounds = true;
}
