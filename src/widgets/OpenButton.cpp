/*
 * Gives a layout-placed button a white outline, rounded corners and a title that turns blue while
 * highlighted; one made in code keeps StyledButton's look.
 */
#include "widgets/OpenButton.h"

OpenButton::OpenButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().cornerRadius = 4;
    look().masksToBounds = true;
    look().borderWidth = 1;
    look().borderColor = Qt::white;
    setTitleColor(Qt::white, Normal);
    setTitleColor(QColor(0, 0, 255), Highlighted);
}
