/*
 * Holds a content view stretched over the whole cell, and two flags whose setters store the value
 * and ask for a repaint; showing them is left to subclasses.
 */
#include "platform/ui/CollectionCell.h"

CollectionCell::CollectionCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_contentView(new QWidget(this)) {
    m_contentView->setObjectName("contentView");
}

void CollectionCell::prepareForReuse() {
    // These are virtual, so a subclass's own highlighted and selected look is reset too.
    setHighlighted(false);
    setSelected(false);
}

void CollectionCell::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void CollectionCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void CollectionCell::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}
