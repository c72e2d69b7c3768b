#include "money/IncomeCell.h"

#include <QLabel>

#include "money/IncomeDetail.h"
#include "platform/ui/Screen.h"

IncomeCell::IncomeCell(QWidget *parent) : TableViewCell(QStringLiteral("IncomeCell"), parent) {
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
    ordernoLabel = text(QRect(15, 10, w - 140, 20), 14, "rgb(51, 51, 51)");
    orderamountLabel = text(QRect(15, 30, w - 140, 18), 12, "rgb(102, 102, 102)");
    ordertimeLabel = text(QRect(15, 48, w - 140, 18), 12, "rgb(153, 153, 153)");
    cfmcomLabel = text(QRect(w - 125, 26, 110, 22), 16, "rgb(255, 136, 102)");
    cfmcomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

void IncomeCell::reload(const IncomeDetail *detail) {
    // Shown as received; amounts never reach the console.
    ordernoLabel->setText(detail->orderno());
    orderamountLabel->setText(detail->orderamount());
    cfmcomLabel->setText(detail->amount());
    ordertimeLabel->setText(detail->ordertime());
}
