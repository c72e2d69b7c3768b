#include "widgets/DropCell.h"

#include "widgets/EndElidedLabel.h"
#include "widgets/Palette.h"

namespace {
// A framed chip: grey text on nothing, or white on orange once marked.
QString chipLook(bool marked) {
    return QStringLiteral("QLabel { border: 0.5px solid %1; border-radius: 2px; color: %2; background: %3; }")
        .arg(Palette::css(Palette::border),
             marked ? QStringLiteral("white") : QStringLiteral("rgb(158, 158, 158)"),
             marked ? Palette::css(Palette::orange) : QStringLiteral("transparent"));
}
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
    m_label->setStyleSheet(chipLook(false));
    resize(80, 40);
}

void DropCell::setMarked(bool marked) {
    m_label->setStyleSheet(chipLook(marked));
}

void DropCell::resizeEvent(QResizeEvent *event) {
    UIGridViewCell::resizeEvent(event);
    m_label->setGeometry(rect().adjusted(5, 5, -5, -5));
}
