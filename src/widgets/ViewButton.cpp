/*
 * Gives panels placed by a layout description a hairline border; those made in code get none here.
 */
#include "widgets/ViewButton.h"
#include "widgets/Palette.h"

ViewButton::ViewButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : NViewButton(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().borderWidth = 0.5;
    look().borderColor = Palette::border;
}
