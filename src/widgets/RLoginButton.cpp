/*
 * Styles the button whatever its origin, then keeps its background in step with touch and enabled
 * state.
 */
#include "widgets/RLoginButton.h"
#include <QEvent>

RLoginButton::RLoginButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    look().cornerRadius = 4;
    look().masksToBounds = true;
    setBackgroundColor(m_backColor);
    setTitleColor(Qt::white, Normal);
}

void RLoginButton::touchBegan() {
    setBackgroundColor(m_hightlightColor);
}

void RLoginButton::touchEnded() {
    // A button disabled while held must end in the disabled colour, not the resting one.
    setBackgroundColor(isEnabled() ? restColor(m_backColor) : m_disableColor);
}

void RLoginButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::EnabledChange)
        setBackgroundColor(isEnabled() ? m_backColor : m_disableColor);
    StyledButton::changeEvent(event);
}
