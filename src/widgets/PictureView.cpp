/*
 * Paints a picture between the two halves of a layer look, all on one painter that carries the
 * alpha. The setters store a value and ask for a repaint; scaling is worked out afresh in
 * paintEvent, so the pixmap itself is never altered.
 */
#include "widgets/PictureView.h"

#include <QPainter>

PictureView::PictureView(QWidget *parent) : QLabel(parent) {}

PictureView::PictureView(const QRect &frame, QWidget *parent) : QLabel(parent) {
    setGeometry(frame);
}

void PictureView::setContentMode(ContentMode mode) {
    m_contentMode = mode;
    update();
}

void PictureView::setAlpha(double alpha) {
    m_alpha = alpha;
    update();
}

void PictureView::setImage(const QImage &image) {
    if (image.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(image));
}

void PictureView::setChildPicturesAlpha(QWidget *parent, double alpha) {
    for (auto *child : parent->findChildren<PictureView *>(Qt::FindDirectChildrenOnly))
        child->setAlpha(alpha);
}

void PictureView::paintEvent(QPaintEvent *event) {
    const QPixmap pm = pixmap();
    // With no picture, background or border, QLabel paints as usual, so its text shows, without
    // the alpha. Once the look has a background or border, that text is no longer drawn.
    if (pm.isNull() && m_look.background.isValid() == false && m_look.borderWidth <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setOpacity(m_alpha);
    const QRectF bounds = rect();
    m_look.paintBelow(p, bounds);
    if (!pm.isNull()) {
        QSizeF size = pm.deviceIndependentSize();
        QRectF target = bounds;
        if (m_contentMode != ScaleToFill && !size.isEmpty()) {
            // A 200 x 100 picture in a 100 x 100 view is fitted to 100 x 50, or fills at 200 x 100
            // with 50 points cut off on either side.
            size.scale(bounds.size(), m_contentMode == ScaleAspectFit ? Qt::KeepAspectRatio
                                                                      : Qt::KeepAspectRatioByExpanding);
            target = QRectF(QPointF(), size);
            target.moveCenter(bounds.center());
            if (m_contentMode == ScaleAspectFill)
                p.setClipRect(bounds, Qt::IntersectClip);
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, pm, QRectF(pm.rect()));
    }
    // Lifts the clip so that the upper half of the look is not cut by it.
    p.setClipping(false);
    m_look.paintAbove(p, bounds);
}
