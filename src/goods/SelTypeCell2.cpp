/*
 * Shows one entry as a framed name with the selection picture laid over the same inner area. Each
 * reload sets the text, colour and mark together, so a reused chip keeps nothing of its former
 * entry.
 */
#include "goods/SelTypeCell2.h"

#include <QLabel>

#include "goods/Advarray.h"
#include "goods/category.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"

namespace {
QString chipLook(const QColor &text) {
    return QStringLiteral("QLabel { border: 0.5px solid %1; font-size: 13px; color: %2; }")
        .arg(Palette::css(Palette::border), Palette::css(text));
}
} // namespace

SelTypeCell2::SelTypeCell2(QWidget *parent) : CollectionCell(QStringLiteral("SelTypeCell2"), parent) {
    lbTitle = new QLabel(contentView());
    lbTitle->setTextFormat(Qt::PlainText);
    lbTitle->setAlignment(Qt::AlignCenter);
    imgSel = new QLabel(contentView());
    imgSel->setScaledContents(true);
    awakeFromNib();
}

void SelTypeCell2::awakeFromNib() {
    // Three chips share the screen's width less 2 pixels: at 375 wide, (375 - 2) / 3 gives 124
    // whole pixels.
    setGeometry(0, 0, (Screen::width() - 2) / 3, 44);
    imgSel->setPixmap(Image::imageNamed("img_sel.png"));
    lbTitle->setStyleSheet(chipLook(Palette::mutedText));
}

void SelTypeCell2::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    lbTitle->setGeometry(5, 5, width() - 10, height() - 10);
    imgSel->setGeometry(5, 5, width() - 10, height() - 10);
}

void SelTypeCell2::reloadNewData(const QObject *entry) {
    const auto *c = qobject_cast<const category *>(entry);
    const auto *a = qobject_cast<const Advarray *>(entry);
    lbTitle->setText(c ? c->name() : a ? a->name() : QString());
    // Only a hot category turns orange; an Advarray or a null entry takes the muted colour.
    lbTitle->setStyleSheet(chipLook(c && c->hot() ? Palette::orange : Palette::mutedText));
    imgSel->setVisible(c ? c->isSel() : a ? a->isSel() : false);
}
