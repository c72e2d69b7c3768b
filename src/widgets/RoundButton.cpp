/*
 * Gives a layout-made button its capsule shape and outline; one made in code gets none of this.
 */
#include "widgets/RoundButton.h"

RoundButton::RoundButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().cornerRadius = height() / 2.0;
    look().masksToBounds = true;
    look().borderWidth = 0.5;
    look().borderColor = Qt::white;
}
