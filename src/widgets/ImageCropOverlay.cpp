/*
 * Hosts a crop view over a dark backdrop and cuts the framed part out of the picture. Regions pass
 * straight to and from the crop view, which exists only after setImage; before that, setting a
 * region does nothing and reading one gives an empty result.
 */
#include "widgets/ImageCropOverlay.h"

#include <QPainter>

#include "platform/image/ImageOps.h"
#include "widgets/ImageCropView.h"

ImageCropOverlay::ImageCropOverlay(const QRect &frame, QWidget *parent) : QWidget(parent) {
    setGeometry(frame);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageCropOverlay::setImage(const QImage &image, const QRect &imageFrame) {
    m_image = image;
    const QRect place = imageFrame.isEmpty() ? rect() : imageFrame;
    // Each picture gets a new crop view, so pointers from cropView() and the earlier region end
    // here; set the region after the picture.
    delete m_cropView;
    // No ratio: the frame takes any shape.
    m_cropView = new ImageCropView(place, std::nullopt, this);
    m_cropView->setControlColor(Qt::white);
    m_cropView->setImage(image);
    m_cropView->show();
    update();
}

void ImageCropOverlay::setCropRegion(const QRectF &region) {
    if (m_cropView)
        m_cropView->setCropAreaInView(region);
}

QRectF ImageCropOverlay::cropRegion() const {
    return m_cropView ? m_cropView->cropAreaInView() : QRectF();
}

QImage ImageCropOverlay::croppedImage() const {
    if (!m_cropView || m_image.isNull())
        return {};
    QImage cut = ImageOps::crop(m_image, m_cropView->cropAreaInImage().toRect());
    // Restores the ratio on the cut, so a 200-pixel-wide piece of a ratio 2 screenshot still
    // measures 100 points.
    cut.setDevicePixelRatio(m_image.devicePixelRatio());
    return cut;
}

// Outside the picture (the bars over it) the overlay is as dark as the shade round the frame.
void ImageCropOverlay::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 190));
}
