/*
 * Styles a layout-made button with one-pixel images stretched into flat fills, because the base
 * keeps a picture for each state but only a single background colour. Pressed and selected share
 * one look.
 */
#include "widgets/SortButton.h"
#include "widgets/util/UIUtil.h"

SortButton::SortButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    const QColor grey(137, 137, 137);
    setBackgroundImage(UIUtil::imageWithColor(Qt::white, QSizeF(1, 1)), Normal);
    setBackgroundImage(UIUtil::imageWithColor(grey, QSizeF(1, 1)), Highlighted);
    setBackgroundImage(UIUtil::imageWithColor(grey, QSizeF(1, 1)), Selected);
    setTitleColor(grey, Normal);
    setTitleColor(Qt::white, Highlighted);
    setTitleColor(Qt::white, Selected);
}
