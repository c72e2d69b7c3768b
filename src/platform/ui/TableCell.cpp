/*
 * Paints a row's background and separator and keeps its selected and highlighted state, while the
 * row's own views lie in a content view covering the whole cell. Setters store a value and
 * schedule a repaint, and paintEvent() works out the look from the stored state.
 */
#include "platform/ui/TableCell.h"

#include <QPainter>

TableCell::TableCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_contentView(new QWidget(this)) {
    m_contentView->setObjectName("contentView");
}

void TableCell::prepareForReuse() {
    // Goes through the virtual setters, so a subclass that restyles itself in them is reset too.
    setHighlighted(false);
    setSelected(false);
}

void TableCell::setSelected(bool selected, bool) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableCell::setHighlighted(bool highlighted, bool) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void TableCell::setSelectionStyle(SelectionStyle style) {
    m_selectionStyle = style;
    update();
}

void TableCell::setBackgroundColor(const QColor &color) {
    m_backgroundColor = color;
    update();
}

void TableCell::setSelectedBackgroundColor(const QColor &color) {
    m_selectedBackgroundColor = color;
    update();
}

void TableCell::setSeparatorVisible(bool visible) {
    if (m_separatorVisible == visible)
        return;
    m_separatorVisible = visible;
    update();
}

void TableCell::setSeparatorColor(const QColor &color) {
    m_separatorColor = color;
    update();
}

void TableCell::setSeparatorInsetLeft(qreal inset) {
    m_separatorInsetLeft = inset;
    update();
}

void TableCell::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void TableCell::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // With style None the state is still kept and readable, but it doesn't change the fill.
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    const QColor fill = lit ? m_selectedBackgroundColor : m_backgroundColor;
    if (fill.alpha() > 0)
        p.fillRect(rect(), fill);
    if (m_separatorVisible) {
        p.setRenderHint(QPainter::Antialiasing, false);
        // In a cell 320 by 44 with an inset of 15 this is a strip 305 wide starting at y 43.5, one
        // device pixel high at scale 2. Antialiasing is off so that its edge isn't blended.
        p.fillRect(QRectF(m_separatorInsetLeft, height() - 0.5, width() - m_separatorInsetLeft, 0.5),
                   m_separatorColor);
    }
}
