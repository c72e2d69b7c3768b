#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>

class ImageCropView;

// A screenshot laid over the window with a crop frame that the user moves and resizes, with no
// fixed ratio; the caller sets the first region and can put it back. The picture lies at
// `imageFrame` (points of the overlay), drawn one point per point, so a region is given in points
// of the view the screenshot was taken of; the rest of the overlay is shaded.
class ImageCropOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ImageCropOverlay(const QRect &frame, QWidget *parent = nullptr);

    // The picture and where it lies in the overlay (the whole overlay when empty).
    void setImage(const QImage &image, const QRect &imageFrame = {});
    QImage image() const { return m_image; }
    // The crop frame at a region in points of the picture, clipped to it.
    void setCropRegion(const QRectF &region);
    // Lays the overlay out again with a region: the frame goes back there.
    void layoutWithRegion(const QRectF &region) { setCropRegion(region); }
    // The region now framed, in points of the picture.
    QRectF cropRegion() const;
    // The part of the picture under the frame, in the picture's pixels and pixel ratio.
    QImage croppedImage() const;

    ImageCropView *cropView() const { return m_cropView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageCropView *m_cropView = nullptr;
    QImage m_image;
};
