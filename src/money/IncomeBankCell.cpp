/*
 * Lays out one bound card and fills it from a Bank. The constructor places the children by screen
 * width, and resizeEvent() moves the right-hand ones once the row's real width is known. reload()
 * fills the row and prepareForReuse() clears its logo and button tag before it serves another
 * card.
 */
#include "money/IncomeBankCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "money/Bank.h"
#include "money/CardNumberMask.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

IncomeBankCell::IncomeBankCell(QWidget *parent) : TableCell(QStringLiteral("IncomeBankCell"), parent) {
    const int w = Screen::width();
    setSelectionStyle(SelectionStyle::None);
    img = new QLabel(contentView());
    img->setGeometry(15, 12, 40, 40);
    img->setScaledContents(true);
    lbBank = PlainLabel::make(contentView(), QRect(65, 12, 150, 20), 15, Palette::text);
    lbNo = PlainLabel::make(contentView(), QRect(65, 34, 150, 18), 13, Palette::mutedText);
    lbOwner = PlainLabel::make(contentView(), QRect(w - 170, 22, 80, 20), 13, Palette::secondaryText);
    lbOwner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnDel = new QPushButton(QStringLiteral("删除"), contentView());
    btnDel->setGeometry(w - 75, 17, 60, 30);
    btnDel->setCursor(Qt::PointingHandCursor);
    btnDel->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white;"
                                         " border: 0.5px solid %1; border-radius: 2px; }")
                              .arg(Palette::css(Palette::orange)));
}

// A null bank is accepted and blanks the texts, so nothing of an earlier card stays readable.
void IncomeBankCell::reload(const Bank *bank, int indexRow) {
    setAccessibleName(bank ? CardNumberMask::spoken(bank->bankname(), bank->cardno()) : QString());
    // A reused cell already has a border from its last reload; it is removed so that borders don't
    // pile up.
    CustomBorder::removeAllBorder(this);
    CustomBorder::addBottomBorder(this);
    ImageLoader::shared()->setImage(img, bank ? bank->bankimg() : QString());
    lbOwner->setText(bank ? bank->accountname() : QString());
    lbBank->setText(bank ? bank->bankname() : QString());
    lbNo->setText(bank ? CardNumberMask::tail(bank->cardno()) : QString());
    btnDel->setProperty("tag", indexRow);
}

void IncomeBankCell::prepareForReuse() {
    TableCell::prepareForReuse();
    // Without the cancel, a logo still loading for the previous card could appear on the next one.
    ImageLoader::shared()->cancel(img);
    img->clear();
    // -1 matches no row until reload() sets the real index.
    btnDel->setProperty("tag", -1);
}

void IncomeBankCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    // Same offsets as in the constructor: at width 320 the button starts at 245 and ends at 305,
    // 15 from the edge.
    lbOwner->move(width() - 170, lbOwner->y());
    btnDel->move(width() - 75, btnDel->y());
}
