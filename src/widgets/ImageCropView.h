#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>

class QLabel;
class ControlPointView;
class ShadeView;

// Shows a picture with a crop rectangle that four corner handles resize and a drag inside moves,
// keeping a width-to-height ratio when one is given. Geometry is in points of this view.
class ImageCropView : public QWidget {
    Q_OBJECT
public:
    // The state of a drag, taken when it starts.
    struct DragPoint {
        QPointF dragStart;
        QPointF topLeftCenter, bottomLeftCenter, bottomRightCenter, topRightCenter;
        QPointF clearAreaCenter;
    };

    // Smallest side of the crop rectangle a corner drag leaves, so the cut is never empty.
    static constexpr double kMinimumSide = 20;

    ImageCropView(const QRect &frame, std::optional<float> imageRatio, QWidget *parent = nullptr);
    explicit ImageCropView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }

    QRectF cropAreaInView() const;
    // Puts the crop rectangle at an area given in points of this view, clipped to the picture;
    // an area wholly outside the picture changes nothing.
    void setCropAreaInView(const QRectF &area);
    QRectF cropAreaInImage() const;
    double maskAlpha() const;
    void setMaskAlpha(double alpha);
    QColor controlColor() const { return m_controlColor; }
    void setControlColor(const QColor &color);
    void setUserInteractionEnabled(bool enabled);
    bool userInteractionEnabled() const { return m_interaction; }

    std::optional<float> imageRatio() const { return m_imageRatio; }
    double imageScale() const { return m_imageScale; }
    QRectF imageFrameInView() const { return m_imageFrameInView; }
    double controlPointSize() const { return m_controlPointSize; }

    ControlPointView *topLeftPoint() const { return m_topLeft; }
    ControlPointView *bottomLeftPoint() const { return m_bottomLeft; }
    ControlPointView *bottomRightPoint() const { return m_bottomRight; }
    ControlPointView *topRightPoint() const { return m_topRight; }
    QWidget *cropAreaView() const { return m_cropAreaView; }
    ShadeView *shadeView() const { return m_shadeView; }
    QLabel *imageView() const { return m_imageView; }
    DragPoint dragPoint() const { return m_dragPoint; }

    // The one-finger drag: began, then moved/ended with the finger's location in this view.
    void panBegan(const QPointF &location);
    void panChanged(const QPointF &location);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void build();
    void updateCropArea();
    QPointF centerOf(QWidget *dragged) const;
    void moveCorner(ControlPointView *dragged, const QPointF &location);
    void moveArea(const QPointF &location);
    // Clips a proposed set of corners to the picture and places the handles there.
    void boundingBox(QPointF tl, QPointF bl, QPointF br, QPointF tr);

    QLabel *m_imageView = nullptr;
    ShadeView *m_shadeView = nullptr;
    QWidget *m_cropAreaView = nullptr;
    ControlPointView *m_topLeft = nullptr, *m_bottomLeft = nullptr, *m_bottomRight = nullptr,
                     *m_topRight = nullptr;
    QList<ControlPointView *> m_pointsArray;
    double m_controlPointSize = 5;
    QRectF m_imageFrameInView;
    double m_imageScale = 1;
    std::optional<float> m_imageRatio;
    QColor m_controlColor;
    DragPoint m_dragPoint;
    QWidget *m_dragged = nullptr;
    QImage m_image;
    bool m_interaction = true;
    bool m_panning = false;
};
