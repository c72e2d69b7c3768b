#include "money/BankHeadView.h"

#include <QLabel>

#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

BankHeadView::BankHeadView(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    resize(w, 36);
    auto *caption = new QLabel(QStringLiteral("已绑定的银行卡"), this);
    caption->setGeometry(15, 0, w - 30, 35);
    QFont f = caption->font();
    f.setPixelSize(13);
    caption->setFont(f);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::mutedText)));
    l = Looks::separator(this, QRect(0, 35, w, 1));
    awakeFromNib();
}

BankHeadView *BankHeadView::instanceBankHeadView() {
    return new BankHeadView;
}

void BankHeadView::awakeFromNib() {
    // Half a point lower and half a point high: whole points here, so one point at the bottom.
    const QRect g = l->geometry();
    l->setGeometry(g.x(), g.y(), g.width(), 1);
}
