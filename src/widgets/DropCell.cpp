/*
 * Shows one drop-down value as a framed chip and works out how many such cells fit side by side.
 * The column count is measured with the same font and the same inset and padding as the chip, so a
 * change to one of them reaches both. Marking only swaps the style sheet and leaves isSle as it
 * is.
 */
#include "widgets/DropCell.h"

#include "widgets/EndElidedLabel.h"
#include "widgets/Palette.h"

#include <QFontMetrics>

namespace {
// Between the cell's edge and the chip, and between the chip's border and its text.
constexpr int kDropCellInset = 5;
constexpr int kDropCellPadding = 6;

// A framed chip: grey text on nothing, or white on orange once marked.
QString chipLook(bool marked) {
    return QStringLiteral("QLabel { border: 0.5px solid %1; border-radius: 2px; color: %2; background: %3; }")
        .arg(Palette::css(Palette::border),
             marked ? QStringLiteral("white") : QStringLiteral("rgb(158, 158, 158)"),
             marked ? Palette::css(Palette::orange) : QStringLiteral("transparent"));
}
} // namespace

DropCell *DropCell::instanceDropCell() {
    // Has no parent yet; the caller must give it one or delete it.
    return new DropCell;
}

QFont DropCell::textFont() {
    QFont font;
    font.setPixelSize(13);
    return font;
}

int DropCell::columnsFitting(const DropItemList &items, int width, int most) {
    const QFontMetrics metrics(textFont());
    int widest = 0;
    for (const auto &item : items)
        widest = qMax(widest, metrics.horizontalAdvance(item->getValue()));
    // Inset and padding count on both sides, plus one spare pixel: a widest text of 60 needs 60 +
    // 2 * 11 + 1 = 83.
    const int needed = widest + 2 * (kDropCellInset + kDropCellPadding) + 1;
    int columns = qMax(1, most);
    // With 320 to fill and at most 4 columns, 320 / 4 = 80 is too narrow for 83, while 320 / 3 =
    // 106 fits, giving 3. The loop ends at one column even if that is too narrow, and a `most`
    // below 1 counts as 1.
    while (columns > 1 && width / columns < needed)
        --columns;
    return columns;
}

DropCell::DropCell(QWidget *parent) : UIGridViewCell(parent), m_label(new EndElidedLabel(this)) {
    m_label->setFont(textFont());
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
    // The chip follows the cell's size: a cell of 80 by 40 holds a chip of 70 by 30.
    m_label->setGeometry(rect().adjusted(kDropCellInset, kDropCellInset, -kDropCellInset, -kDropCellInset));
}
