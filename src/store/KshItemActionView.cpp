/*
 * Builds a sheet of four stacked buttons as wide as the screen less 20 on each side, and registers
 * each with the tag that matches its pointer's number.
 */
#include "store/KshItemActionView.h"

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

KshItemActionView::KshItemActionView(QWidget *parent) : ActionContent(parent) {
    const int w = Screen::width();
    b5 = new RButton1(QRect(20, 16, w - 40, 44), this);
    b6 = new RButton(QRect(20, 70, w - 40, 44), this);
    b7 = new RButton(QRect(20, 124, w - 40, 44), this);
    // The last button sits 20 below the one above it, the others 10 apart; it ends at 232, 16
    // short of the height.
    b8 = new RButton(QRect(20, 188, w - 40, 44), this);
    b5->setText(QStringLiteral("编        辑"));
    b6->setText(QStringLiteral("更换类目"));
    b7->setText(QStringLiteral("删        除"));
    b8->setText(QStringLiteral("取        消"));
    addActionButton(b5, 5);
    addActionButton(b6, 6);
    addActionButton(b7, 7);
    addActionButton(b8, 8);
    resize(w, 248);
}

KshItemActionView *KshItemActionView::instanceKshItemActionView() {
    return Nib::load<KshItemActionView>(QStringLiteral("KshItemActionView"));
}
