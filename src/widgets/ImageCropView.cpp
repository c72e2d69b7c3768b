/*
 * Shows a picture with a movable crop rectangle and converts that rectangle to image pixels. The
 * centres of the four corner handles are the only record of the rectangle; the shade and the area
 * widget are refreshed from them by updateCropArea, which must follow any move of the handles. A
 * press picks a corner or the whole area and stores the starting positions, each move is computed
 * from those, and the result is kept within m_imageFrameInView, the picture's place in this view.
 */
#include "widgets/ImageCropView.h"

#include <QLabel>
#include <QLineF>
#include <QMouseEvent>
#include <cmath>

#include "widgets/ControlPointView.h"
#include "widgets/ShadeView.h"

ImageCropView::ImageCropView(const QRect &frame, std::optional<float> imageRatio, QWidget *parent)
    : QWidget(parent), m_imageRatio(imageRatio) {
    // The frame must be set before build, which takes its measures from width() and height().
    setGeometry(frame);
    build();
}

ImageCropView::ImageCropView(QWidget *parent) : QWidget(parent) {
    build();
}

void ImageCropView::build() {
    const double W = width(), H = height();
    // Children made later stack higher: the picture lies lowest, then the shade, the area widget
    // and the handles.
    m_imageView = new QLabel(this);
    m_imageView->setScaledContents(true);
    m_imageView->setGeometry(rect());
    m_shadeView = new ShadeView(this);
    m_shadeView->setGeometry(rect());
    m_controlPointSize = 5;

    const int a = int(W / 5);
    // The ratio is width over height. With W 300 and ratio 1.5, a is 60 and b is 90, so the first
    // rectangle is 180 wide and 120 high; without a ratio it is a square of 120.
    const int b = m_imageRatio ? int(float(a) * *m_imageRatio) : a;
    const double cx = W / 2, cy = H / 2;

    m_cropAreaView = new QWidget(this);
    // This widget takes no presses itself; in a drag its pointer stands for the whole area as
    // opposed to a corner.
    m_cropAreaView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_topRight = new ControlPointView(this);
    m_bottomRight = new ControlPointView(this);
    m_topLeft = new ControlPointView(this);
    m_bottomLeft = new ControlPointView(this);
    for (auto *p : {m_topRight, m_bottomRight, m_topLeft, m_bottomLeft})
        p->setSide(m_controlPointSize);
    m_topLeft->setCenter({cx - b, cy - a});
    m_bottomLeft->setCenter({cx - b, cy + a});
    m_bottomRight->setCenter({cx + b, cy + a});
    m_topRight->setCenter({cx + b, cy - a});
    m_pointsArray = {m_topRight, m_bottomRight, m_topLeft, m_bottomLeft};

    setMaskAlpha(0.75);
    m_imageFrameInView = QRectF(0, 0, W, H);
    updateCropArea();
}

QRectF ImageCropView::cropAreaInView() const {
    const QPointF origin = m_topLeft->center();
    const double h = m_bottomRight->center().y() - m_topRight->center().y();
    // With a ratio the width follows the height, so the ratio holds even when the right-hand
    // handles lag behind.
    const double w =
        m_imageRatio ? h * double(*m_imageRatio) : m_topRight->center().x() - m_topLeft->center().x();
    return QRectF(origin.x(), origin.y(), w, h);
}

void ImageCropView::setCropAreaInView(const QRectF &area) {
    // A region drawn backwards is turned round first, then cut to the picture; one that misses the
    // picture leaves the rectangle as it was.
    const QRectF r = area.normalized().intersected(m_imageFrameInView);
    if (r.isEmpty())
        return;
    m_topLeft->setCenter(r.topLeft());
    m_bottomLeft->setCenter(r.bottomLeft());
    m_bottomRight->setCenter(r.bottomRight());
    m_topRight->setCenter(r.topRight());
    updateCropArea();
}

QRectF ImageCropView::cropAreaInImage() const {
    const QRectF r = cropAreaInView();
    const double k = m_imageScale;
    // m_imageScale is image pixels per view point. With scale 2 and the picture at (0, 50), the
    // area (10, 60, 100, 80) becomes (20, 20, 200, 160). Fractions are cut off, not rounded.
    return QRectF(std::trunc((r.x() - m_imageFrameInView.x()) * k),
                  std::trunc((r.y() - m_imageFrameInView.y()) * k), std::trunc(r.width() * k),
                  std::trunc(r.height() * k));
}

double ImageCropView::maskAlpha() const {
    return m_shadeView->shadeAlpha();
}

void ImageCropView::setMaskAlpha(double alpha) {
    m_shadeView->setShadeAlpha(alpha);
}

void ImageCropView::setControlColor(const QColor &color) {
    m_controlColor = color;
    m_shadeView->setCropBorderRed(color.redF());
    m_shadeView->setCropBorderGreen(color.greenF());
    m_shadeView->setCropBorderBlue(color.blueF());
    m_shadeView->setCropBorderAlpha(color.alphaF());
    for (auto *p : m_pointsArray)
        p->setColor(color);
}

void ImageCropView::setUserInteractionEnabled(bool enabled) {
    if (!enabled) {
        for (auto *p : m_pointsArray)
            p->hide();
    }
    m_interaction = enabled;
}

void ImageCropView::setImage(const QImage &image) {
    m_image = image;
    const double pw = image.width(), ph = image.height();
    const double W = width(), H = height();
    if (pw <= 0 || ph <= 0) {
        // An empty image also returns before the divisions below; the earlier scale, picture frame
        // and handles stay.
        m_imageView->clear();
        return;
    }
    QRectF frame;
    // The longer side sets the scale and the other is centred. A 1200x600 image in a 300x400 view
    // gets scale 4 and the frame (0, 125, 300, 150). A square image takes the width branch.
    if (ph > pw) {
        m_imageScale = ph / H;
        const double fw = std::trunc(pw / m_imageScale);
        frame = QRectF(std::trunc((W - fw) / 2), 0, fw, std::trunc(H));
    } else {
        m_imageScale = pw / W;
        const double fh = std::trunc(ph / m_imageScale);
        frame = QRectF(0, std::trunc((H - fh) / 2), std::trunc(W), fh);
    }
    m_imageFrameInView = frame;
    m_imageView->setGeometry(frame.toRect());
    m_imageView->setPixmap(QPixmap::fromImage(image));
    // Pulls the present handles into the new picture's frame, so this must come after
    // m_imageFrameInView is set.
    boundingBox(m_topLeft->center(), m_bottomLeft->center(), m_bottomRight->center(), m_topRight->center());
    updateCropArea();
}

void ImageCropView::updateCropArea() {
    const QRectF area = cropAreaInView();
    m_cropAreaView->setGeometry(area.toRect());
    m_shadeView->setCropArea(area);
}

void ImageCropView::boundingBox(QPointF tl, QPointF bl, QPointF br, QPointF tr) {
    const double s = m_controlPointSize;
    // Grows the rectangle by half a handle on each side, so that clipping acts on the handles'
    // outer edges. With s 5 and the picture starting at 0, a left centre at 0 gives -2.5, is
    // clipped to 0 and comes back as 2.5; a centre at 100 goes to 97.5 and returns to 100
    // unchanged.
    const QRectF box(tl.x() - s / 2, tl.y() - s / 2, tr.x() - tl.x() + s, br.y() - tr.y() + s);
    const QRectF clipped = box.normalized().intersected(m_imageFrameInView);
    if (clipped.isEmpty())
        return; // no overlap with the picture: nothing moves
    const double ix = clipped.x(), iy = clipped.y(), iw = clipped.width(), ih = clipped.height();
    m_topLeft->setCenter({ix + s / 2, iy + s / 2});
    m_bottomLeft->setCenter({ix + s / 2, iy + ih - s / 2});
    m_bottomRight->setCenter({ix + iw - s / 2, iy + ih - s / 2});
    m_topRight->setCenter({ix + iw - s / 2, iy + s / 2});
}

QPointF ImageCropView::centerOf(QWidget *dragged) const {
    // The area widget is a plain QWidget, so it must be ruled out before the cast to a handle.
    if (dragged == m_cropAreaView)
        return cropAreaInView().center();
    return static_cast<ControlPointView *>(dragged)->center();
}

void ImageCropView::panBegan(const QPointF &location) {
    m_dragged = m_cropAreaView;
    double best = QLineF(location, centerOf(m_cropAreaView)).length();
    for (auto *p : m_pointsArray) {
        const double d = QLineF(location, p->center()).length();
        // The nearest of the four corners and the area's centre is taken; on a tie the area wins.
        // In a 100x100 area, a press 20 in from the left and top is about 28 from the corner and
        // 42 from the centre, so it takes the corner; 30 in, it moves the area.
        if (d < best) {
            best = d;
            m_dragged = p;
        }
    }
    // Moves are measured from this snapshot, so a drag pushed past a limit and back returns to the
    // matching place instead of drifting.
    m_dragPoint = {location,
                   m_topLeft->center(),
                   m_bottomLeft->center(),
                   m_bottomRight->center(),
                   m_topRight->center(),
                   cropAreaInView().center()};
}

void ImageCropView::panChanged(const QPointF &location) {
    if (!m_dragged)
        return;
    if (m_dragged == m_cropAreaView)
        moveArea(location);
    else
        moveCorner(static_cast<ControlPointView *>(m_dragged), location);
    updateCropArea();
}

void ImageCropView::moveCorner(ControlPointView *dragged, const QPointF &location) {
    const DragPoint &s = m_dragPoint;
    QPointF D, O;
    // D is where the dragged corner started and O the corner opposite, which the resizing holds
    // still.
    if (dragged == m_topLeft)
        D = s.topLeftCenter, O = s.bottomRightCenter;
    else if (dragged == m_bottomLeft)
        D = s.bottomLeftCenter, O = s.topRightCenter;
    else if (dragged == m_bottomRight)
        D = s.bottomRightCenter, O = s.topLeftCenter;
    else
        D = s.topRightCenter, O = s.bottomLeftCenter;

    const double dx = location.x() - s.dragStart.x(), dy = location.y() - s.dragStart.y();
    const double W = width();
    // The distance has no sign, and the side is chosen later from where D started, so a corner
    // never crosses its opposite. With D.x 200, O.x 100 and dx -150 the width is 50 and the corner
    // sits at 150.
    double w = std::abs(D.x() + dx - O.x());
    double h = std::abs(D.y() + dy - O.y());
    // A corner stops short of its opposite one, so the rectangle never becomes empty.
    w = std::max(w, kMinimumSide);
    double newX;
    if (m_imageRatio) {
        const double r = double(*m_imageRatio);
        // With a ratio the height leads and w is not used. The third term keeps the width at the
        // minimum too: at ratio 0.5 the height must be at least twice kMinimumSide.
        h = std::max({h, kMinimumSide, kMinimumSide / r});
        double width = std::abs(h * r);
        if (D.x() > O.x()) {
            // Stops at the view's edge and recomputes the height to keep the ratio. With W 300,
            // O.x 200, r 2 and h 80 the width of 160 is cut to 100 and h becomes 50.
            if (O.x() + width >= W) {
                width = W - O.x();
                h = width / r;
            }
            newX = O.x() + width;
        } else {
            if (O.x() - width <= 0) {
                width = O.x();
                h = O.x() / r;
            }
            newX = O.x() - width;
        }
    } else {
        h = std::max(h, kMinimumSide);
        newX = D.x() > O.x() ? O.x() + w : O.x() - w;
    }
    const double newY = D.y() > O.y() ? O.y() + std::abs(h) : O.y() - std::abs(h);
    // The move left after the limits, which can differ from how far the pointer went.
    const double ddx = newX - D.x(), ddy = newY - D.y();

    QPointF tl = s.topLeftCenter, bl = s.bottomLeftCenter, br = s.bottomRightCenter, tr = s.topRightCenter;
    // The dragged corner takes both parts; the neighbour on its vertical side takes x and the one
    // on its horizontal side takes y, so the shape stays a rectangle.
    if (dragged == m_topLeft) {
        tl += {ddx, ddy};
        bl.rx() += ddx;
        tr.ry() += ddy;
    } else if (dragged == m_bottomLeft) {
        tl.rx() += ddx;
        bl += {ddx, ddy};
        br.ry() += ddy;
    } else if (dragged == m_bottomRight) {
        bl.ry() += ddy;
        br += {ddx, ddy};
        tr.rx() += ddx;
    } else {
        tl.ry() += ddy;
        br.rx() += ddx;
        tr += {ddx, ddy};
    }
    // The limits above use the view's width; this one clips to the picture.
    boundingBox(tl, bl, br, tr);
}

void ImageCropView::moveArea(const QPointF &location) {
    const DragPoint &s = m_dragPoint;
    const QPointF d = location - s.dragStart;
    const double half = m_controlPointSize / 2;
    const QRectF f = m_imageFrameInView;
    // The size comes from the snapshot and is put back whenever an edge is met, so moving does not
    // resize.
    const double w = s.topRightCenter.x() - s.topLeftCenter.x();
    const double h = s.bottomLeftCenter.y() - s.topLeftCenter.y();
    QPointF tl = s.topLeftCenter + d, bl = s.bottomLeftCenter + d, br = s.bottomRightCenter + d,
            tr = s.topRightCenter + d;
    // Both left corners stop half a handle inside the picture and the right ones follow at
    // distance w. An area 100 wide at x 50, pulled 80 to the left, stops there still 100 wide.
    if (tl.x() < f.x() + half) {
        tl.rx() = bl.rx() = f.x() + half;
        tr.rx() = br.rx() = f.x() + half + w;
    }
    if (tl.y() < f.y() + half) {
        tl.ry() = tr.ry() = f.y() + half;
        bl.ry() = br.ry() = f.y() + half + h;
    }
    const double right = f.x() + f.width() - half;
    if (br.x() > right) {
        tr.rx() = br.rx() = right;
        tl.rx() = bl.rx() = right - w;
    }
    const double bottom = f.y() + f.height() - half;
    if (br.y() > bottom) {
        bl.ry() = br.ry() = bottom;
        tl.ry() = tr.ry() = bottom - h;
    }
    m_topLeft->setCenter(tl);
    m_bottomLeft->setCenter(bl);
    m_bottomRight->setCenter(br);
    m_topRight->setCenter(tr);
}

void ImageCropView::mousePressEvent(QMouseEvent *event) {
    // Other buttons, and presses while interaction is off, go to the base class, so m_panning
    // stays unset and later moves are ignored.
    if (!m_interaction || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_panning = true;
    panBegan(event->position());
}

void ImageCropView::mouseMoveEvent(QMouseEvent *event) {
    if (m_panning)
        panChanged(event->position());
}

void ImageCropView::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_panning)
        return QWidget::mouseReleaseEvent(event);
    m_panning = false;
    // The release point counts as a last move, so the rectangle ends where the button was let go.
    panChanged(event->position());
}
