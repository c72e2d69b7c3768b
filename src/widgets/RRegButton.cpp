/*
 * Pales a pressed button to half-transparent white, then returns it to plain white if it came from
 * a layout, or to the colour it had before the press if made in code.
 */
#include "widgets/RRegButton.h"
#include "widgets/Palette.h"

RRegButton::RRegButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    m_hightlightColor = QColor(255, 255, 255, 128);
    if (from == CreatedFrom::InterfaceFile) {
        look().cornerRadius = 4;
        look().masksToBounds = true;
        setBackgroundColor(Qt::white);
        setTitleColor(Palette::secondaryText, Normal);
    }
}

void RRegButton::touchBegan() {
    setBackgroundColor(m_hightlightColor);
}

void RRegButton::touchEnded() {
    setBackgroundColor(restColor(Qt::white));
}
