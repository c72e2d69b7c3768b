/*
 * Turns left-button presses and releases into touch hooks, with m_touching matching each release
 * to a press, and paints the look. Hiding the control during a touch cancels it, so a release that
 * comes later is ignored.
 */
#include "widgets/LookControl.h"

#include <QMouseEvent>
#include <QPainter>

LookControl::LookControl(CreatedFrom from, const QRect &frame, QWidget *parent)
    : QAbstractButton(parent), m_from(from) {
    if (frame.isValid())
        setGeometry(frame);
}

void LookControl::setBackgroundColor(const QColor &color) {
    m_look.background = color;
    update();
}

void LookControl::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void LookControl::mousePressEvent(QMouseEvent *event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_touching = true;
    touchBegan();
}

void LookControl::mouseReleaseEvent(QMouseEvent *event) {
    // The base class emits clicked() in here, so a handler that calls setSelected runs before
    // touchEnded, which then sees the new state.
    QAbstractButton::mouseReleaseEvent(event);
    if (!m_touching || event->button() != Qt::LeftButton)
        return;
    m_touching = false;
    touchEnded();
}

void LookControl::hideEvent(QHideEvent *event) {
    QAbstractButton::hideEvent(event);
    if (m_touching) {
        m_touching = false;
        touchCancelled();
    }
}

void LookControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    m_look.paintBelow(p, rect());
    // Lifts the clip left by paintBelow, which could trim the border's smooth outer edge.
    p.setClipping(false);
    m_look.paintAbove(p, rect());
}
