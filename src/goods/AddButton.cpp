/*
 * Keeps a button's background and its label in step with the enabled and highlighted flags: each
 * setter stores its change, then repaints both through redraw().
 */
#include "goods/AddButton.h"

#include "widgets/Palette.h"

#include <QLabel>

AddButton::AddButton(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void AddButton::setTitleLabel(QLabel *label) {
    m_titleLabel = label;
    redraw();
}

// QWidget::setEnabled is not virtual, so only calls made through the AddButton type reach this
// redraw.
void AddButton::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    redraw();
}

void AddButton::touchBegan() {
    m_highlighted = true;
    redraw();
}

void AddButton::touchEnded() {
    m_highlighted = false;
    redraw();
}

void AddButton::redraw() {
    QPalette p = palette();
    const bool on = isEnabled();
    // Disabled is tested first, so a touch on a disabled button leaves it grey.
    p.setColor(QPalette::Window, !on             ? QColor(218, 218, 218)
                                 : m_highlighted ? Palette::orangePressed
                                                 : Palette::orange);
    setPalette(p);
    if (m_titleLabel) {
        m_titleLabel->setText(on ? QStringLiteral("添至店铺") : QStringLiteral("已添加"));
        QPalette t = m_titleLabel->palette();
        t.setColor(QPalette::WindowText, on ? Qt::white : QColor(141, 141, 141));
        m_titleLabel->setPalette(t);
    }
}
