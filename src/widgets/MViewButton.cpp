/*
 * Adds a thin border to the touch panel when it comes from an interface file.
 */
#include "widgets/MViewButton.h"
#include "widgets/Palette.h"

MViewButton::MViewButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : NViewButton(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().borderWidth = 0.5;
    look().borderColor = Palette::border;
}
