/*
 * Removes the border after the base constructor, for interface-file buttons only.
 */
#include "widgets/NRButton.h"

NRButton::NRButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    if (from == CreatedFrom::InterfaceFile)
        look().borderWidth = 0;
}
