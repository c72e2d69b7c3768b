#include "widgets/DropCell.h"

#include "widgets/EndElidedLabel.h"

namespace {
const char *kPlain =
    "QLabel { border: 0.5px solid rgb(220,220,220); border-radius: 2px; color: rgb(158,158,158);"
    " background: transparent; }";
const char *kMarked = "QLabel { border: 0.5px solid rgb(220,220,220); border-radius: 2px; color: white;"
                      " background: rgb(255,136,102); }";
} // namespace

DropCell *DropCell::instanceDropCell() {
    return new DropCell;
}

DropCell::DropCell(QWidget *parent) : UIGridViewCell(parent), m_label(new EndElidedLabel(this)) {
    QFont font;
    font.setPixelSize(13);
    m_label->setFont(font);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(kPlain);
    resize(80, 40);
}

void DropCell::setMarked(bool marked) {
    m_label->setStyleSheet(marked ? kMarked : kPlain);
}

void DropCell::resizeEvent(QResizeEvent *event) {
    UIGridViewCell::resizeEvent(event);
    m_label->setGeometry(rect().adjusted(5, 5, -5, -5));
}
