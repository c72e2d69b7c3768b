/*
 * Builds a sheet as wide as the screen: a row of four share channels above three stacked buttons.
 * Each button is registered with a tag through addActionButton, and the public pointers b1 to b7
 * carry the same numbers as the tags.
 */
#include "store/KshActionView.h"

#include <QLabel>

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "services/ShareButton.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

KshActionView::KshActionView(QWidget *parent) : ActionContent(parent) {
    const int w = Screen::width();
    // Four 60-wide buttons leave five equal gaps: a width of 320 gives 16, so they start at 16,
    // 92, 168 and 244. A remainder of the division widens the right margin.
    const int gap = (w - 4 * 60) / 5;
    QList<ShareButton *> channels;
    const QList<QPair<QString, QString>> pictures{{QStringLiteral("wechat.png"), QStringLiteral("微信")},
                                                  {QStringLiteral("friend.png"), QStringLiteral("朋友圈")},
                                                  {QStringLiteral("qq.png"), QStringLiteral("QQ")},
                                                  {QStringLiteral("qqzone.png"), QStringLiteral("QQ空间")}};
    for (int i = 0; i < 4; ++i) {
        auto *b = new ShareButton(this);
        b->move(gap + i * (60 + gap), 16);
        b->setPicture(pictures.at(i).first, pictures.at(i).second);
        addActionButton(b, i + 1);
        channels << b;
    }
    // The order of `pictures` decides which channel each pointer and tag stands for.
    b1 = channels.at(0);
    b2 = channels.at(1);
    b3 = channels.at(2);
    b4 = channels.at(3);
    b5 = new RButton1(QRect(20, 100, w - 40, 44), this);
    b6 = new RButton(QRect(20, 154, w - 40, 44), this);
    b7 = new RButton(QRect(20, 218, w - 40, 44), this);
    b5->setText(QStringLiteral("店铺设置"));
    b6->setText(QStringLiteral("预        览"));
    b7->setText(QStringLiteral("取        消"));
    addActionButton(b5, 5);
    addActionButton(b6, 6);
    addActionButton(b7, 7);
    // The last button ends at 218 + 44 = 262, which leaves 16 below it.
    resize(w, 278);
}

KshActionView *KshActionView::instanceKshActionView() {
    return Nib::load<KshActionView>(QStringLiteral("KshActionView"));
}
