/*
 * Renders a widget with its children into an image over white; a null or empty view gives a null
 * image.
 */
#include "platform/ui/ViewSnapshot.h"

#include <QPainter>
#include <QWidget>

QImage ViewSnapshot::imageOfView(QWidget *view, qreal scale) {
    if (!view || view->width() <= 0 || view->height() <= 0)
        return {};
    if (scale <= 0)
        scale = view->window() ? view->window()->devicePixelRatioF() : view->devicePixelRatioF();
    QImage image(view->size() * scale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so a 100x50 view at scale 2 fills all 200x100 pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return image;
}
