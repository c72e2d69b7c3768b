#include "widgets/TableViewCell.h"

#include "widgets/PictureView.h"
#include "widgets/util/UIUtil.h"

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableCell(reuseIdentifier, parent) {
    // The row draws its own touched look on the content view.
    setSelectionStyle(SelectionStyle::None);
    contentView()->setAutoFillBackground(true);
    paintContent(Qt::transparent);
    m_backColor = Qt::transparent;
}

void TableViewCell::awakeFromNib() {
    if (!m_l)
        return;
    // A hairline. Frames are whole points here, so the half-point shift down rounds away and
    // the line is as thin as a point allows.
    const QRect g = m_l->geometry();
    m_l->setGeometry(g.x(), g.y(), g.width(), 1);
}

QColor TableViewCell::contentBackgroundColor() const {
    return contentView()->palette().color(QPalette::Window);
}

void TableViewCell::setContentBackgroundColor(const QColor &color) {
    if (!m_showingHighlight)
        m_backColor = color;
    paintContent(color);
}

void TableViewCell::paintContent(const QColor &color) {
    QPalette pal = contentView()->palette();
    pal.setColor(QPalette::Window, color);
    contentView()->setPalette(pal);
}

void TableViewCell::setSelected(bool selected, bool animated) {
    TableCell::setSelected(selected, animated);
    showLook(selected);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    TableCell::setHighlighted(highlighted, animated);
    showLook(highlighted);
}

void TableViewCell::showLook(bool highlighted) {
    m_showingHighlight = highlighted;
    paintContent(highlighted ? UIUtil::highlightColor() : m_backColor);
    PictureView::setChildPicturesAlpha(contentView(), highlighted ? 0.5 : 1);
}
