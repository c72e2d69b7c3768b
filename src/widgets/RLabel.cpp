#include "widgets/RLabel.h"

RLabel::RLabel(CreatedFrom from, const QRect &frame, QWidget *parent) : LookLabel(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().borderColor = QColor(134, 134, 134);
    look().borderWidth = 1; // a layout description's usual width; screens may change it
    look().masksToBounds = true;
    look().cornerRadius = 4;
}
