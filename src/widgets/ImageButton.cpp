/*
 * Only forwards construction to StyledButton; the fading is in the header's touch handlers.
 */
#include "widgets/ImageButton.h"

ImageButton::ImageButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {}
