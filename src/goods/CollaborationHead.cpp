/*
 * Builds the list's header from a bold title and a smaller note, placed one under the other by
 * resizeEvent().
 */
#include "goods/CollaborationHead.h"

#include <QLabel>

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

CollaborationHead::CollaborationHead(QWidget *parent) : QWidget(parent) {
    // The labels do not exist yet, but resizeEvent() uses them. That works because Qt holds back
    // the resize event of a hidden widget until it is shown.
    resize(Screen::width(), kHeight);
    Looks::fill(this, QColor(245, 245, 245));
    m_titleLabel = new QLabel(QStringLiteral("合作商家"), this);
    QFont title = m_titleLabel->font();
    title.setPixelSize(15);
    title.setBold(true);
    m_titleLabel->setFont(title);
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::text)));
    m_noteLabel = new QLabel(QStringLiteral("以下商家的商品均可添至店铺并获得佣金"), this);
    QFont note = m_noteLabel->font();
    note.setPixelSize(12);
    m_noteLabel->setFont(note);
    m_noteLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::mutedText)));
}

CollaborationHead *CollaborationHead::instanceCollaborationHead() {
    return Nib::load<CollaborationHead>(QStringLiteral("CollaborationHead"));
}

void CollaborationHead::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The rows end at 30 and 50, which leaves 10 pixels free within the height of 60.
    m_titleLabel->setGeometry(15, 10, width() - 30, 20);
    m_noteLabel->setGeometry(15, 32, width() - 30, 18);
}
