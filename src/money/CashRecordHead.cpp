/*
 * Builds the orange header over the withdrawal records. The labels stay empty until show() writes
 * the totals of a page into them.
 */
#include "money/CashRecordHead.h"

#include <QLabel>

#include "framework/util/ShownNumber.h"
#include "money/CashRecordArray.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"

CashRecordHead::CashRecordHead(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    resize(w, 100);
    // A QWidget subclass needs this attribute to paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    // The class selector keeps the orange off the child widgets.
    setStyleSheet(QStringLiteral("CashRecordHead { background: %1; }").arg(Palette::css(Palette::orange)));
    auto *caption = new QLabel(QStringLiteral("累计提现(元)"), this);
    caption->setGeometry(15, 12, 200, 18);
    caption->setStyleSheet(QStringLiteral("color: white; font-size: 13px;"));
    totolcomLabel = new QLabel(this);
    totolcomLabel->setGeometry(15, 34, w - 30, 36);
    totolcomLabel->setStyleSheet(QStringLiteral("color: white; font-size: 28px;"));
    lbNum = new QLabel(this);
    lbNum->setGeometry(15, 72, w - 30, 20);
    lbNum->setStyleSheet(QStringLiteral("color: white; font-size: 13px;"));
    // Server text is shown literally, never read as rich text.
    for (QLabel *label : {totolcomLabel, lbNum})
        label->setTextFormat(Qt::PlainText);
    l = new QWidget(this);
    // Takes the last row of the header's 100, at y = 99.
    l->setGeometry(0, 99, w, 1);
}

CashRecordHead *CashRecordHead::instanceCashRecordHead() {
    return new CashRecordHead;
}

// Needs a non-null page; calling it again replaces both texts.
void CashRecordHead::show(const CashRecordArray *page) {
    totolcomLabel->setText(ShownNumber::amount(QStringLiteral("¥ %1"), page->totalpayment()));
    lbNum->setText(ShownNumber::count(QStringLiteral("累计提现：%1 笔"), page->total()));
}
