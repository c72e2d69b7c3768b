/*
 * Swaps in a highlight colour and dims the child pictures during a touch, then restores both.
 */
#include "widgets/NViewButton.h"
#include "widgets/PictureView.h"
#include "widgets/util/UIUtil.h"

NViewButton::NViewButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : LookControl(from, frame, parent) {}

void NViewButton::setBackgroundColor(const QColor &color) {
    // A colour set during a touch shows at once but is lost on release.
    if (!isTouching())
        m_backColor = color;
    LookControl::setBackgroundColor(color);
}

void NViewButton::touchBegan() {
    LookControl::setBackgroundColor(UIUtil::highlightColor());
    PictureView::setChildPicturesAlpha(this, 0.5);
}

void NViewButton::touchEnded() {
    LookControl::setBackgroundColor(m_backColor);
    PictureView::setChildPicturesAlpha(this, 1);
}
