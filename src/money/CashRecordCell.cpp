/*
 * Draws one withdrawal record as a table row. The constructor creates the labels at starting
 * positions, reload() fills them from a record, and placeTexts() then arranges them by the row's
 * real width. Reuse clears the picture, and the next reload() overwrites the texts.
 */
#include "money/CashRecordCell.h"

#include <QLabel>

#include "framework/util/ShownNumber.h"
#include "money/CardNumberMask.h"
#include "money/CashRecord.h"
#include "money/MoneyLook.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

CashRecordCell::CashRecordCell(QWidget *parent) : TableViewCell(QStringLiteral("CashRecordCell"), parent) {
    const int w = Screen::width();
    setContentBackgroundColor(Qt::white);
    bankimgView = PlainLabel::make(contentView(), QRect(15, 12, 40, 40), 12, Qt::black);
    bankimgView->setScaledContents(true);
    banknameLabel = PlainLabel::make(contentView(), QRect(65, 10, 90, 20), 15, Palette::text);
    cardnoLabel = PlainLabel::make(contentView(), QRect(155, 10, 90, 20), 13, Palette::mutedText);
    // The width w - 260 from x = 245 ends the label at w - 15, the same right margin as the
    // amount's.
    lbOwner = PlainLabel::make(contentView(), QRect(245, 10, w - 260, 20), 13, Palette::secondaryText);
    applytimeLabel = PlainLabel::make(contentView(), QRect(65, 36, 200, 18), 12, Palette::mutedText);
    applypaymentLabel = PlainLabel::make(contentView(), QRect(w - 125, 30, 110, 22), 16, Palette::orange);
    applypaymentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

// The record is read at once, so it must not be null.
void CashRecordCell::reload(const CashRecord *record) {
    ImageLoader::shared()->setImage(bankimgView, record->bankimg());
    lbOwner->setText(record->accountname());
    banknameLabel->setText(record->bankname());
    applytimeLabel->setText(QStringLiteral("提现时间：%1").arg(record->applytime()));
    applypaymentLabel->setText(ShownNumber::amount(QStringLiteral("￥%1"), record->applypayment()));
    cardnoLabel->setText(QStringLiteral("尾号：%1").arg(CardNumberMask::lastFour(record->cardno())));
    placeTexts();
}

// Needed after new texts and after a resize, since the constructor placed the labels by the
// screen's width, not the row's.
void CashRecordCell::placeTexts() {
    MoneyLook::lineUp({banknameLabel, cardnoLabel, lbOwner}, 65, width() - 15, false);
    MoneyLook::lineUp({applytimeLabel, applypaymentLabel}, 65, width() - 15, true, 110);
}

void CashRecordCell::resizeEvent(QResizeEvent *event) {
    TableViewCell::resizeEvent(event);
    placeTexts();
}

void CashRecordCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Cancelled before the clear, so that a picture still loading for the old record does not turn
    // up in the reused row.
    ImageLoader::shared()->cancel(bankimgView);
    bankimgView->clear();
}
