/*
 * Drives the background from touches and from the enabled state, while title colours are
 * registered once per state.
 */
#include "widgets/RButton1.h"
#include <QEvent>

RButton1::RButton1(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    if (from == CreatedFrom::InterfaceFile) {
        look().cornerRadius = 4;
        look().masksToBounds = true;
        setBackgroundColor(m_backColor);
        setTitleColor(m_textColor, Normal);
        setTitleColor(m_textHightlightColor, Highlighted);
        setTitleColor(m_textDisabledColor, Disabled);
    }
}

void RButton1::touchBegan() {
    setBackgroundColor(m_hightlightColor);
}

void RButton1::touchEnded() {
    setBackgroundColor(restColor(m_backColor));
}

void RButton1::changeEvent(QEvent *event) {
    // The background has no per-state colours here, so it is switched by hand, also for a button
    // made in code.
    if (event->type() == QEvent::EnabledChange)
        setBackgroundColor(isEnabled() ? m_backColor : m_disabledColor);
    StyledButton::changeEvent(event);
}
