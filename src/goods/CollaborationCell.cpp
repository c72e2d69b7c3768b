/*
 * Shows a merchant's name in a row, with the separator drawn as the bottom border of a view that
 * spans the row. reload() sets the name and redraws the border, while resizing only moves the two
 * views.
 */
#include "goods/CollaborationCell.h"

#include <QLabel>

#include "framework/util/CustomBorder.h"
#include "goods/Collaboration.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"

CollaborationCell::CollaborationCell(QWidget *parent)
    : TableViewCell(QStringLiteral("CollaborationCell"), parent) {
    const int width = Screen::width();
    resize(width, int(kHeight));
    m_nameLabel = new QLabel(contentView());
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setGeometry(15, 0, width - 30, int(kHeight));
    QFont font = m_nameLabel->font();
    font.setPixelSize(14);
    m_nameLabel->setFont(font);
    m_nameLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::text)));
    m_vLine = new QWidget(contentView());
    m_vLine->setGeometry(0, 0, width, int(kHeight));
    m_vLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The line view is created after the label and covers the whole row, so it is sent beneath the
    // name.
    m_vLine->lower();
}

void CollaborationCell::reload(const Collaboration *collaboration) {
    // The row may have been resized since its line was drawn.
    if (m_vLine) {
        CustomBorder::removeBottomBorder(m_vLine);
        CustomBorder::addBottomBorder(m_vLine);
    }
    // A null merchant gives an empty row instead of the reused row's former name.
    m_nameLabel->setText(collaboration ? collaboration->name() : QString());
}

void CollaborationCell::setSelected(bool, bool animated) {
    // The requested state is dropped and false passed on, so selecting a row leaves no mark.
    TableViewCell::setSelected(false, animated);
}

void CollaborationCell::resizeEvent(QResizeEvent *event) {
    TableViewCell::resizeEvent(event);
    m_nameLabel->setGeometry(15, 0, width() - 30, height());
    if (m_vLine)
        m_vLine->setGeometry(0, 0, width(), height());
}
