/*
 * Lets the owner paint the background through a callback, if set.
 */
#include "platform/ui/ContainerView.h"

#include <QPainter>

void ContainerView::paintEvent(QPaintEvent *) {
    if (!onPaint)
        return;
    QPainter p(this);
    onPaint(p);
}
