/*
 * Builds the share sheet: six channel buttons in rows of four, with a wide cancel button below
 * them. Each button is handed to addActionButton with its tag, and the sheet's own size is set
 * last from the same measures.
 */
#include "services/ShareActionView.h"

#include <QPainter>

#include "platform/ui/Screen.h"
#include "services/ShareButton.h"
#include "widgets/RButton.h"

ShareActionView::ShareActionView(QWidget *parent) : ActionContent(parent) {
    const int width = Screen::width();
    // Four buttons of 60 share the width with five equal gaps: a width of 375 gives (375 - 240) /
    // 5 = 27, so the columns start at 27, 114, 201 and 288.
    const int gap = (width - 4 * 60) / 5;
    struct Entry {
        ShareButton **field;
        const char *picture;
        const char *label;
        int tag;
    };
    const Entry entries[] = {
        {&b1, "share_weixin.png", "微信", 1}, {&b2, "share_pengyouquan.png", "朋友圈", 2},
        {&b3, "share_qq.png", "QQ", 3},       {&b4, "share_qzone.png", "QQ空间", 4},
        {&b6, "share_weibo.png", "微博", 5},  {&b7, "share_sms.png", "短信", 6}};
    int i = 0;
    for (const Entry &e : entries) {
        auto *button = new ShareButton(this);
        button->setPicture(e.picture, QString::fromUtf8(e.label));
        // The fifth button, i = 4, wraps to column 0 of row 1, at y = 16 + 86 = 102.
        button->move(gap + (i % 4) * (60 + gap), 16 + (i / 4) * 86);
        addActionButton(button, e.tag);
        *e.field = button;
        ++i;
    }
    // Laid out as in its interface file, so with the app look.
    b5 = new RButton(CreatedFrom::InterfaceFile, QRect(16, 16 + 2 * 86, width - 32, 40), this);
    b5->setText(QStringLiteral("取        消"));
    addActionButton(b5, 0);
    // The height is two rows, the cancel button and a margin of 16 at each end: 244 in all.
    resize(width, 16 + 2 * 86 + 40 + 16);
}

ShareActionView *ShareActionView::instanceShareActionView() {
    return new ShareActionView;
}

// The sheet draws its own white panel (the bottom sheet leaves contents unfilled).
void ShareActionView::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Qt::white);
}
