/*
 * Builds a sheet of four full-width buttons and registers each under the number that tells the
 * choices apart.
 */
#include "store/BgActionView.h"

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

BgActionView::BgActionView(QWidget *parent) : ActionContent(parent) {
    const int w = Screen::width();
    // Buttons are 44 high with gaps of 10, but 20 sets the last apart: 124 + 44 + 20 = 188. The
    // sheet ends 16 below it, at 188 + 44 + 16 = 248.
    b1 = new RButton1(QRect(20, 16, w - 40, 44), this);
    b2 = new RButton(QRect(20, 70, w - 40, 44), this);
    b3 = new RButton(QRect(20, 124, w - 40, 44), this);
    b4 = new RButton(QRect(20, 188, w - 40, 44), this);
    b1->setText(QStringLiteral("从相册选择"));
    b2->setText(QStringLiteral("拍照"));
    b3->setText(QStringLiteral("内置封面"));
    b4->setText(QStringLiteral("取消"));
    addActionButton(b1, 1);
    addActionButton(b2, 2);
    addActionButton(b3, 3);
    addActionButton(b4, 4);
    resize(w, 248);
}

BgActionView *BgActionView::instanceBgActionView() {
    return Nib::load<BgActionView>(QStringLiteral("BgActionView"));
}
