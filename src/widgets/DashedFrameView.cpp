/*
 * Lays a click-through child over a view and paints a dashed rectangle along its edges. addTo is
 * the way in, as the constructor is private.
 */
#include "widgets/DashedFrameView.h"
#include "widgets/Palette.h"

#include <QPainter>
#include <QPainterPath>

DashedFrameView::DashedFrameView(QWidget *view) : QWidget(view) {
    setObjectName("DashedFrameView");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect(QPoint(), view->size()));
}

DashedFrameView *DashedFrameView::addTo(QWidget *view) {
    // Only direct children are searched, so frames on nested views stay. The loop walks a separate
    // list, so deleting a child does not disturb it.
    for (auto *old : view->findChildren<DashedFrameView *>(Qt::FindDirectChildrenOnly))
        delete old;
    auto *frame = new DashedFrameView(view);
    // A child added to a view that is already visible stays hidden until shown.
    frame->show();
    frame->raise();
    return frame;
}

void DashedFrameView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    // From the bottom-left corner: up, along the top, down, and back along the bottom.
    QPainterPath path(QPointF(0, h));
    path.lineTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, h);
    path.lineTo(0, h);
    QPen pen(Palette::disabled);
    pen.setWidthF(0.5);
    pen.setCapStyle(Qt::RoundCap);
    // A dash pattern counts in multiples of the pen width: 4 / 0.5 is 8 widths of 0.5, which makes
    // 4 points. Both places must change with the width.
    pen.setDashPattern({4 / 0.5, 4 / 0.5}); // in pen widths
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}
