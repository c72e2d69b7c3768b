/*
 * Shows a centred, wrapped message that quotes the search text; the factory fills it in, so a cell
 * made directly is blank.
 */
#include "store/GoodsSearchEmptyCell.h"

#include <QLabel>

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

GoodsSearchEmptyCell::GoodsSearchEmptyCell(QWidget *parent)
    : TableCell(QStringLiteral("GoodsSearchEmptyCell"), parent) {
    titleLabel = new QLabel(contentView());
    // The label quotes a search text, so markup in it must show as typed and not be rendered.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setGeometry(20, 100, Screen::width() - 40, 50);
    setSelectionStyle(SelectionStyle::None);
    resize(Screen::width(), 250);
}

GoodsSearchEmptyCell *GoodsSearchEmptyCell::instanceGoodsSearchEmptyCell(const QString &text) {
    auto *cell = Nib::load<GoodsSearchEmptyCell>(QStringLiteral("GoodsSearchEmptyCell"));
    cell->titleLabel->setText(QStringLiteral("暂无搜索到“%1”相关的商品").arg(text));
    return cell;
}
