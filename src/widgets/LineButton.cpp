/*
 * Stacks a caption over a 2-pixel line and recolours both together through their palettes. Touch
 * and selection both end in showHighlighted: a press lights the button, a release falls back to
 * the selected state. Only the interface-file route creates the children; a button made in code
 * has neither, and its colour setters do nothing.
 */
#include "widgets/LineButton.h"
#include "widgets/Palette.h"

LineButton::LineButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : LookControl(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    m_highlightColor = QColor(244, 128, 0);
    m_defaultColor = Palette::secondaryText;
    m_label = new QLabel(this);
    m_label->setGeometry(0, 0, width(), height() - 2);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setForegroundRole(QPalette::WindowText); // not the button's text role

    QFont f = m_label->font();
    f.setPixelSize(15);
    m_label->setFont(f);
    setLabelColor(m_defaultColor);
    m_line = new QWidget(this);
    m_line->setGeometry(0, height() - 2, width(), 2);
    m_line->setBackgroundRole(QPalette::Window);
    // A plain QWidget does not paint its palette background unless this is on.
    m_line->setAutoFillBackground(true);
    setLineColor(Qt::transparent);
}

// An invalid colour tells the caller that there is no label.
QColor LineButton::labelColor() const {
    return m_label ? m_label->palette().color(QPalette::WindowText) : QColor();
}

QColor LineButton::lineColor() const {
    return m_line ? m_line->palette().color(QPalette::Window) : QColor();
}

void LineButton::setLabelColor(const QColor &color) {
    if (!m_label)
        return;
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, color);
    m_label->setPalette(pal);
}

void LineButton::setLineColor(const QColor &color) {
    if (!m_line)
        return;
    QPalette pal = m_line->palette();
    pal.setColor(QPalette::Window, color);
    m_line->setPalette(pal);
}

void LineButton::showHighlighted(bool on) {
    setLabelColor(on ? m_highlightColor : m_defaultColor);
    setLineColor(on ? m_highlightColor : QColor(Qt::transparent));
}

void LineButton::touchBegan() {
    showHighlighted(true);
}

// Also runs when a touch is cancelled, since touchCancelled calls it by default. A selected button
// therefore stays lit after either ending.
void LineButton::touchEnded() {
    showHighlighted(isSelected());
}

void LineButton::setSelected(bool selected) {
    // Stores the state first, so that a later touchEnded restores the colours shown here.
    LookControl::setSelected(selected);
    showHighlighted(selected);
}
