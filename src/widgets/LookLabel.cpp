/*
 * Draws the label's text between the background and the border of its look; a subclass can replace
 * just the text step through paintContent.
 */
#include "widgets/LookLabel.h"

#include <QPainter>

LookLabel::LookLabel(CreatedFrom from, const QRect &frame, QWidget *parent) : QLabel(parent), m_from(from) {
    setTextFormat(Qt::PlainText);
    // Inside a button a label would otherwise take the button's colour roles.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
    if (frame.isValid())
        setGeometry(frame);
}

void LookLabel::setBackgroundColor(const QColor &color) {
    m_look.background = color;
    update();
}

void LookLabel::paintEvent(QPaintEvent *event) {
    {
        // This painter must end with the block, since QLabel opens its own and a widget takes one
        // active painter at a time.
        QPainter p(this);
        m_look.paintBelow(p, rect());
    }
    paintContent(event);
    QPainter p(this);
    m_look.paintAbove(p, rect());
}

void LookLabel::paintContent(QPaintEvent *event) {
    QLabel::paintEvent(event);
}
