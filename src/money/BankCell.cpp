#include "money/BankCell.h"

#include <QLabel>

#include "money/Bank.h"
#include "money/CardNumberMask.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"

BankCell::BankCell(QWidget *parent) : TableViewCell(QStringLiteral("BankCell"), parent) {
    setContentBackgroundColor(Qt::white);
    bankimgView = new QLabel(contentView());
    bankimgView->setGeometry(15, 12, 40, 40);
    bankimgView->setScaledContents(true);
    auto text = [this](const QRect &frame, int size, const char *color) {
        auto *l = new QLabel(contentView());
        l->setGeometry(frame);
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setPixelSize(size);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
        return l;
    };
    banknameLabel = text(QRect(65, 12, 160, 20), 15, "rgb(51, 51, 51)");
    cardnoLabel = text(QRect(65, 34, 160, 18), 13, "rgb(153, 153, 153)");
    accountnameLabel = text(QRect(Screen::width() - 115, 22, 100, 20), 13, "rgb(102, 102, 102)");
    accountnameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

void BankCell::reload(const Bank *bank) {
    ImageLoader::shared()->setImage(bankimgView, bank ? bank->bankimg() : QString());
    banknameLabel->setText(bank ? bank->bankname() : QString());
    cardnoLabel->setText(bank ? CardNumberMask::tail(bank->cardno()) : QString());
    accountnameLabel->setText(bank ? bank->accountname() : QString());
}

void BankCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    ImageLoader::shared()->cancel(bankimgView);
    bankimgView->clear();
}

void BankCell::resizeEvent(QResizeEvent *event) {
    TableViewCell::resizeEvent(event);
    accountnameLabel->move(width() - 115, accountnameLabel->y());
}
