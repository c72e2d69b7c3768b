#include "widgets/RButton.h"

RButton::RButton(CreatedFrom from, const QRect &frame, QWidget *parent) : StyledButton(from, frame, parent) {
    m_hightlightColor = QColor(255, 255, 255, 128);
    if (from == CreatedFrom::InterfaceFile) {
        look().cornerRadius = 4;
        look().masksToBounds = true;
        setBackgroundColor(QColor(220, 220, 220));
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
