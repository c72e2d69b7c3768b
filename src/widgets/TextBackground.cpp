/*
 * Sets a 0.5 border only on panels placed by a layout description; code-made ones keep LookView's
 * look.
 */
#include "widgets/TextBackground.h"
#include "widgets/util/UIUtil.h"

TextBackground::TextBackground(CreatedFrom from, const QRect &frame, QWidget *parent)
    : LookView(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().borderWidth = 0.5;
    look().borderColor = UIUtil::borderColor();
}
