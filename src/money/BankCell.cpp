/*
 * Shows one card as a table row: reload fills the picture and texts, and prepareForReuse drops the
 * picture before the row serves another card.
 */
#include "money/BankCell.h"

#include <QLabel>

#include "money/Bank.h"
#include "money/CardNumberMask.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

BankCell::BankCell(QWidget *parent) : TableViewCell(QStringLiteral("BankCell"), parent) {
    setContentBackgroundColor(Qt::white);
    bankimgView = new QLabel(contentView());
    bankimgView->setGeometry(15, 12, 40, 40);
    bankimgView->setScaledContents(true);
    banknameLabel = PlainLabel::make(contentView(), QRect(65, 12, 160, 20), 15, Palette::text);
    cardnoLabel = PlainLabel::make(contentView(), QRect(65, 34, 160, 18), 13, Palette::mutedText);
    accountnameLabel = PlainLabel::make(contentView(), QRect(Screen::width() - 115, 22, 100, 20), 13,
                                        Palette::secondaryText);
    accountnameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

// A null bank empties the texts, the accessible name and the image address, so nothing of an
// earlier card stays readable.
void BankCell::reload(const Bank *bank) {
    setAccessibleName(bank ? CardNumberMask::spoken(bank->bankname(), bank->cardno()) : QString());
    ImageLoader::shared()->setImage(bankimgView, bank ? bank->bankimg() : QString());
    banknameLabel->setText(bank ? bank->bankname() : QString());
    cardnoLabel->setText(bank ? CardNumberMask::tail(bank->cardno()) : QString());
    accountnameLabel->setText(bank ? bank->accountname() : QString());
}

void BankCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Stops a load still running for the former card, whose picture could otherwise land in the
    // reused row.
    ImageLoader::shared()->cancel(bankimgView);
    bankimgView->clear();
}

void BankCell::resizeEvent(QResizeEvent *event) {
    TableViewCell::resizeEvent(event);
    // 115 is the label's width of 100 plus a right margin of 15: a row 375 wide puts it at 260.
    accountnameLabel->move(width() - 115, accountnameLabel->y());
}
