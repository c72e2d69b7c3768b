/*
 * Swaps the background as a touch begins and ends; the title colours follow the button's state by
 * themselves.
 */
#include "widgets/RButton.h"
#include "widgets/Palette.h"

RButton::RButton(CreatedFrom from, const QRect &frame, QWidget *parent) : StyledButton(from, frame, parent) {
    // Set for either origin, since touchBegan uses it on buttons made in code too.
    m_hightlightColor = QColor(255, 255, 255, 128);
    if (from == CreatedFrom::InterfaceFile) {
        look().cornerRadius = 4;
        look().masksToBounds = true;
        setBackgroundColor(Palette::border);
        setTitleColor(QColor(107, 107, 107), Normal);
        setTitleColor(Qt::white, Highlighted);
    }
}

void RButton::touchBegan() {
    setBackgroundColor(m_hightlightColor);
}

void RButton::touchEnded() {
    setBackgroundColor(restColor(Qt::white));
}
