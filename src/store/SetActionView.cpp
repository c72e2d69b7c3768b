/*
 * Stacks three buttons across the screen width and registers each with ActionContent under its own
 * tag. The tags go by position, so changing a title leaves them as they are.
 */
#include "store/SetActionView.h"

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

SetActionView::SetActionView(QWidget *parent) : ActionContent(parent) {
    const int w = Screen::width();
    b1 = new RButton1(QRect(20, 16, w - 40, 44), this);
    b2 = new RButton(QRect(20, 70, w - 40, 44), this);
    // Stands 20 pixels below the second button, against 10 between the first two, which sets
    // cancelling apart.
    b3 = new RButton(QRect(20, 134, w - 40, 44), this);
    b1->setText(QStringLiteral("添        加"));
    b2->setText(QStringLiteral("查看详情"));
    b3->setText(QStringLiteral("取        消"));
    addActionButton(b1, 1);
    addActionButton(b2, 2);
    addActionButton(b3, 3);
    resize(w, 194);
}

SetActionView *SetActionView::instanceSetActionView() {
    return Nib::load<SetActionView>(QStringLiteral("SetActionView"));
}
