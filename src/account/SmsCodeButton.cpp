/*
 * Keeps a title for each state and rewrites the visible text when a title is set or the button is
 * enabled or disabled. Other code should use setTitle(), since text set directly is lost at the
 * next such change.
 */
#include "account/SmsCodeButton.h"

#include <QEvent>

#include "widgets/Palette.h"

SmsCodeButton::SmsCodeButton(QWidget *parent) : StyledButton(CreatedFrom::Code, {}, parent) {
    look().cornerRadius = 4;
    look().borderWidth = 0.5;
    look().borderColor = Palette::orange;
    setBackgroundColor(Qt::white);
    setTitleColor(Palette::orange, Normal);
    setTitleColor(Palette::mutedText, Disabled);
    setTitle(QStringLiteral("获取验证码"), Normal);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
}

void SmsCodeButton::setTitle(const QString &title, State state) {
    m_titles.insert(state, title);
    showTitle();
}

void SmsCodeButton::changeEvent(QEvent *event) {
    StyledButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        showTitle();
}

void SmsCodeButton::showTitle() {
    const State state = isEnabled() ? Normal : Disabled;
    // A state without a title of its own shows the normal one, so a button disabled before any
    // countdown still reads "获取验证码".
    const QString title = m_titles.contains(state) ? m_titles.value(state) : m_titles.value(Normal);
    if (text() != title)
        setText(title);
}
