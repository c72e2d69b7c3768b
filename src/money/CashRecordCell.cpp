#include "money/CashRecordCell.h"

#include <QLabel>

#include "money/CardNumberMask.h"
#include "money/CashRecord.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"

CashRecordCell::CashRecordCell(QWidget *parent) : TableViewCell(QStringLiteral("CashRecordCell"), parent) {
    const int w = Screen::width();
    setContentBackgroundColor(Qt::white);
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
    bankimgView = text(QRect(15, 12, 40, 40), 12, "black");
    bankimgView->setScaledContents(true);
    banknameLabel = text(QRect(65, 10, 90, 20), 15, "rgb(51, 51, 51)");
    cardnoLabel = text(QRect(155, 10, 90, 20), 13, "rgb(153, 153, 153)");
    lbOwner = text(QRect(245, 10, w - 260, 20), 13, "rgb(102, 102, 102)");
    applytimeLabel = text(QRect(65, 36, 200, 18), 12, "rgb(153, 153, 153)");
    applypaymentLabel = text(QRect(w - 125, 30, 110, 22), 16, "rgb(255, 136, 102)");
    applypaymentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

void CashRecordCell::reload(const CashRecord *record) {
    ImageLoader::shared()->setImage(bankimgView, record->bankimg());
    lbOwner->setText(record->accountname());
    banknameLabel->setText(record->bankname());
    applytimeLabel->setText(QStringLiteral("提现时间：%1").arg(record->applytime()));
    applypaymentLabel->setText(QStringLiteral("￥%1").arg(record->applypayment()));
    cardnoLabel->setText(QStringLiteral("尾号：%1").arg(CardNumberMask::lastFour(record->cardno())));
}

void CashRecordCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    ImageLoader::shared()->cancel(bankimgView);
    bankimgView->clear();
}
