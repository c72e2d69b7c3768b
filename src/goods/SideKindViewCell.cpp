/*
 * Draws a list row from an entry's name, its check mark and a one-pixel line along the bottom. The
 * parts are placed again at each resize, and reloadData changes only what depends on the entry.
 */
#include "goods/SideKindViewCell.h"

#include <QLabel>

#include "framework/util/CustomBorder.h"
#include "goods/Advarray.h"
#include "goods/category.h"
#include "platform/ui/Image.h"
#include "widgets/Palette.h"

namespace {
// The palette is copied, changed and set back, as a label hands out its palette read-only.
void colour(QLabel *label, const QColor &c) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}
} // namespace

SideKindViewCell::SideKindViewCell(QWidget *parent) : TableCell(QStringLiteral("CELL"), parent) {
    lbTitle = new QLabel(contentView());
    lbTitle->setTextFormat(Qt::PlainText);
    QFont f = lbTitle->font();
    f.setPixelSize(14);
    lbTitle->setFont(f);
    colour(lbTitle, Palette::text);
    img = new QLabel(contentView());
    img->setScaledContents(true);
    img->setPixmap(Image::imageNamed("kind_check.png"));
    vLine = new QWidget(contentView());
    resize(240, 44);
    awakeFromNib();
}

void SideKindViewCell::awakeFromNib() {
    vLine->setGeometry(0, height() - 1, width(), 1);
    CustomBorder::addBottomBorder(vLine);
}

void SideKindViewCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    // At 240 wide the name spans 15 to 205 and the check begins at 210, so long names stay clear
    // of it.
    lbTitle->setGeometry(15, 0, width() - 50, height());
    img->setGeometry(width() - 30, (height() - 16) / 2, 16, 16);
    vLine->setGeometry(0, height() - 1, width(), 1);
}

// An Advarray sets no colour, so a new cell keeps the constructor's. A null entry changes nothing.
void SideKindViewCell::reloadData(const QObject *entry) {
    if (const auto *c = qobject_cast<const category *>(entry)) {
        lbTitle->setText(c->name());
        img->setVisible(c->isSel());
        colour(lbTitle, c->hot() ? Palette::orange : Palette::mutedText);
    } else if (const auto *a = qobject_cast<const Advarray *>(entry)) {
        lbTitle->setText(a->name());
        img->setVisible(a->isSel());
    }
}
