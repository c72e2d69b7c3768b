/*
 * Checks the rectangle laid over a picture to crop it: where it starts, how dragging a corner or
 * the middle changes it, and what image the surrounding screen hands back. Table rows supply a
 * ratio, a picture or a gesture; the matching test function builds a fresh view, plays the input
 * and compares. Positions exist in two spaces, the widget's and the picture's, linked by the frame
 * into which the picture is fitted. The mouse helpers deliver events synchronously, so results can
 * be read as soon as they return. The screen reports through its delegate to a listener that
 * counts calls.
 */
#include <QMouseEvent>
#include <QTest>

#include "platform/image/ImageOps.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "support/TestMain.h"
#include "widgets/ControlPointView.h"
#include "widgets/ImageCropView.h"
#include "widgets/ImageCropViewController.h"
#include "widgets/ShadeView.h"
#include "widgets/WidgetRender.h"

// Makes the enum a metatype, the form in which addColumn() and QFETCH carry it.
Q_DECLARE_METATYPE(ImageOrientation)

namespace {
// Table columns hold plain doubles, so 0 stands for "no ratio" and becomes nullopt, which leaves
// the rectangle's shape free. The narrowing to float is why expected widths below use 1.9048f.
std::optional<float> ratioOf(double r) {
    return r > 0 ? std::optional<float>(float(r)) : std::nullopt;
}

void send(QWidget *w, QEvent::Type type, const QPointF &at) {
    // The buttons argument is the state after the event: on release the left button is already up,
    // so the set is empty, while press and move report it held.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A finger drag: down, two moves, up.
void drag(QWidget *w, const QPointF &from, const QPointF &to) {
    send(w, QEvent::MouseButtonPress, from);
    // The stop halfway shows that a drag made of several moves ends where one straight move would;
    // adding up distances from the start at each move would overshoot.
    send(w, QEvent::MouseMove, (from + to) / 2);
    send(w, QEvent::MouseMove, to);
    send(w, QEvent::MouseButtonRelease, to);
}

QImage picture(const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}
} // namespace

class CropListener : public ImageCropViewControllerDelegate {
public:
    // This method has the same name as the controller class and hides it inside this scope, so the
    // parameter type needs the leading :: to be found.
    void ImageCropViewController(::ImageCropViewController *, const QImage &image) override {
        ++finished;
        result = image;
    }
    void ImageCropViewControllerDidCancel(::ImageCropViewController *) override { ++cancelled; }
    int finished = 0;
    int cancelled = 0;
    QImage result;
};

class TestImageCropView : public QObject {
    Q_OBJECT
private slots:
    // The first rectangle around the centre, then fitted to the picture.
    void initialRectangle_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<ImageOrientation>("orientation");
        QTest::addColumn<QRectF>("handles"); // top-left centre to bottom-right centre
        QTest::addColumn<QRectF>("imageFrame");
        QTest::addColumn<QRectF>("inView");
        QTest::addColumn<QRectF>("inImage");
        const auto up = ImageOrientation::Up;
        // With no picture the whole view serves as the frame, and picture coordinates equal view
        // coordinates. The square of 128 is centred: 160 - 64 = 96 and 200 - 64 = 136.
        QTest::newRow("no picture, no ratio")
            << 0.0 << QSize() << up << QRectF(96, 136, 128, 128) << QRectF(0, 0, 320, 400)
            << QRectF(96, 136, 128, 128) << QRectF(96, 136, 128, 128);
        // 640 x 480 fits the width at half size, 240 high, leaving 80 above. View to picture is
        // therefore subtract the frame's corner and double: (96 - 0) * 2 = 192, (136 - 80) * 2 =
        // 112, 128 * 2 = 256.
        QTest::newRow("landscape, ratio 1")
            << 1.0 << QSize(640, 480) << up << QRectF(96, 136, 128, 128) << QRectF(0, 80, 320, 240)
            << QRectF(96, 136, 128, 128) << QRectF(192, 112, 256, 256);
        // The handles are 242 apart; the rectangle's width follows its height at the ratio.
        QTest::newRow("landscape, ratio 1.9048")
            << 1.9048 << QSize(640, 480) << up << QRectF(39, 136, 242, 128) << QRectF(0, 80, 320, 240)
            << QRectF(39, 136, 128 * double(1.9048f), 128) << QRectF(78, 112, 487, 256);
        // The height limits the fit: 600 becomes 400, so one view pixel is 1.5 picture pixels and
        // the frame starts at x 60. The left side is (96 - 60) * 1.5 = 54.
        QTest::newRow("portrait fitted to the height")
            << 0.0 << QSize(300, 600) << up << QRectF(96, 136, 128, 128) << QRectF(60, 0, 200, 400)
            << QRectF(96, 136, 128, 128) << QRectF(54, 204, 192, 192);
        // The frame spans y 150 to 250, less than the 128 wanted. Handle centres stay half a
        // handle, 2.5, inside it, so the rectangle runs from 152.5 to 247.5, which is 95 high.
        QTest::newRow("flat picture clips the rectangle")
            << 0.0 << QSize(640, 200) << up << QRectF(96, 152.5, 128, 95) << QRectF(0, 150, 320, 100)
            << QRectF(96, 152.5, 128, 95) << QRectF(192, 5, 256, 190);
        // The handles keep their 128 spacing across, yet the crop area is 95 wide, because with a
        // ratio the width is computed from the height.
        QTest::newRow("flat picture, ratio 1: width from height")
            << 1.0 << QSize(640, 200) << up << QRectF(96, 152.5, 128, 95) << QRectF(0, 150, 320, 100)
            << QRectF(96, 152.5, 95, 95) << QRectF(192, 5, 190, 190);
        // A camera shot stored sideways arrives upright: portrait, fitted to the height.
        QTest::newRow("rotated photo")
            << 0.0 << QSize(600, 300) << ImageOrientation::Right << QRectF(96, 136, 128, 128)
            << QRectF(60, 0, 200, 400) << QRectF(96, 136, 128, 128) << QRectF(54, 204, 192, 192);
    }
    void initialRectangle() {
        QFETCH(double, ratio);
        QFETCH(QSize, imageSize);
        QFETCH(ImageOrientation, orientation);
        QFETCH(QRectF, handles);
        QFETCH(QRectF, imageFrame);
        QFETCH(QRectF, inView);
        QFETCH(QRectF, inImage);
        ImageCropView view(QRect(0, 0, 320, 400), ratioOf(ratio));
        // A default QSize is invalid, so the row without a picture never calls setImage() and
        // tests the view as constructed.
        if (imageSize.isValid())
            view.setImage(ImageOps::fixOrientation(picture(imageSize), orientation));
        QCOMPARE(view.topLeftPoint()->center(), handles.topLeft());
        QCOMPARE(view.bottomRightPoint()->center(), handles.bottomRight());
        QCOMPARE(view.topRightPoint()->center(), handles.topRight());
        QCOMPARE(view.bottomLeftPoint()->center(), handles.bottomLeft());
        QCOMPARE(view.imageFrameInView(), imageFrame);
        QCOMPARE(view.cropAreaInView(), inView);
        QCOMPARE(view.cropAreaInImage(), inImage);
        // The shade and the area widget hold their own copy of the rectangle and must follow the
        // view; the widget's geometry is in whole pixels, hence toRect().
        QCOMPARE(view.shadeView()->cropArea(), inView);
        QCOMPARE(view.cropAreaView()->geometry(), inView.toRect());
    }

    // Drags on a 320 x 400 view with no picture: handles at (96, 136) - (224, 264).
    void drags_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("expected");
        // The handle moves by the distance dragged, here 20 and 30, so 128 x 128 grows to 148 x
        // 158 with the opposite corner fixed.
        QTest::newRow("bottom right, free")
            << 0.0 << QPointF(224, 264) << QPointF(244, 294) << QRectF(96, 136, 148, 158);
        QTest::newRow("top left, free")
            << 0.0 << QPointF(96, 136) << QPointF(80, 100) << QRectF(80, 100, 144, 164);
        QTest::newRow("bottom right, ratio: width follows height")
            << 1.0 << QPointF(224, 264) << QPointF(244, 294) << QRectF(96, 136, 158, 158);
        QTest::newRow("ratio: sideways changes nothing")
            << 1.0 << QPointF(224, 264) << QPointF(264, 264) << QRectF(96, 136, 128, 128);
        // Dragging 150 down asks for a height of 278 and so a width of 278. Only 320 - 96 = 224 is
        // left to the right, and the height is cut to match.
        QTest::newRow("ratio: stops at the right edge")
            << 1.0 << QPointF(224, 264) << QPointF(224, 414) << QRectF(96, 136, 224, 224);
        QTest::newRow("ratio: stops at the left edge")
            << 1.0 << QPointF(96, 264) << QPointF(96, 414) << QRectF(2.5, 136, 224, 224);
        // The corner lands 72 beyond its opposite at (224, 264). The rectangle is laid on the
        // original side instead, starting at 224 - 72 = 152 and 264 - 72 = 192, so its size never
        // turns negative.
        QTest::newRow("corner past its opposite is mirrored")
            << 0.0 << QPointF(96, 136) << QPointF(296, 336) << QRectF(152, 192, 72, 72);
        QTest::newRow("corner onto its opposite keeps a least size")
            << 0.0 << QPointF(224, 264) << QPointF(96, 136)
            << QRectF(96, 136, ImageCropView::kMinimumSide, ImageCropView::kMinimumSide);
        // The height collapses to zero and is raised to 20; the width is then taken from that
        // height, about 38.1. The handle pressed is at x 281, which is 39 + 242, not at the area's
        // right side.
        QTest::newRow("ratio: least size")
            << 1.9048 << QPointF(281, 264) << QPointF(281, 136) << QRectF(39, 136, 20 * double(1.9048f), 20);
        QTest::newRow("area moves") << 0.0 << QPointF(160, 200) << QPointF(170, 190)
                                    << QRectF(106, 126, 128, 128);
        QTest::newRow("area stops at the left edge")
            << 0.0 << QPointF(160, 200) << QPointF(-40, 200) << QRectF(2.5, 136, 128, 128);
        QTest::newRow("area stops at the top edge")
            << 0.0 << QPointF(160, 200) << QPointF(160, -100) << QRectF(96, 2.5, 128, 128);
        // Moving keeps the size: the far sides stop at 320 - 2.5 and 400 - 2.5, so the origin is
        // 317.5 - 128 = 189.5 and 397.5 - 128 = 269.5.
        QTest::newRow("area stops at the right and bottom edges")
            << 0.0 << QPointF(160, 200) << QPointF(460, 500) << QRectF(189.5, 269.5, 128, 128);
        // As far from the centre as from the top-left handle: the area wins.
        QTest::newRow("tie goes to the area")
            << 0.0 << QPointF(128, 168) << QPointF(138, 178) << QRectF(106, 146, 128, 128);
        // The press is 4 off the handle's centre, and that gap is kept: the handle goes from (96,
        // 136) to (106, 146) and does not jump to the pointer.
        QTest::newRow("near a handle takes the handle")
            << 0.0 << QPointF(100, 140) << QPointF(110, 150) << QRectF(106, 146, 118, 118);
    }
    void drags() {
        QFETCH(double, ratio);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QRectF, expected);
        ImageCropView view(QRect(0, 0, 320, 400), ratioOf(ratio));
        drag(&view, from, to);
        QCOMPARE(view.cropAreaInView(), expected);
        QCOMPARE(view.shadeView()->cropArea(), expected);
        QCOMPARE(view.dragPoint().dragStart, from);
    }

    void dragsStayOnThePicture() {
        ImageCropView view(QRect(0, 0, 320, 400), std::nullopt);
        view.setImage(picture({640, 200})); // frame (0, 150, 320, 100)
        // The handle is already at the lowest place the frame allows, so it moves only sideways,
        // to 320 - 2.5. In the picture the width is (317.5 - 96) * 2 = 443.
        drag(&view, QPointF(224, 247.5), QPointF(400, 400));
        QCOMPARE(view.bottomRightPoint()->center(), QPointF(317.5, 247.5));
        QCOMPARE(view.cropAreaInImage(), QRectF(192, 5, 443, 190));
        // This press is nearest the middle, so the whole area moves: left until 2.5, and not up at
        // all, since it already fills the allowed height.
        drag(&view, QPointF(200, 200), QPointF(100, 0));
        QCOMPARE(view.topLeftPoint()->center(), QPointF(2.5, 152.5));
    }

    void cropScreen_data();
    void cropScreen();

    void looksAndInteraction() {
        ImageCropView view(QRect(0, 0, 320, 400), 1.0f);
        QCOMPARE(view.maskAlpha(), 0.75);
        // The border is invisible until a control colour is set; setting one also recolours the
        // handles.
        QCOMPARE(view.shadeView()->cropBorderAlpha(), 0.0);
        QCOMPARE(view.topLeftPoint()->color(), QColor(18, 173, 251));
        QCOMPARE(view.topLeftPoint()->size(), QSize(5, 5));
        view.setControlColor(Qt::white);
        QCOMPARE(view.shadeView()->cropBorderAlpha(), 1.0);
        QCOMPARE(view.bottomRightPoint()->color(), QColor(Qt::white));

        view.show();
        view.setUserInteractionEnabled(false);
        QVERIFY(view.topLeftPoint()->isHidden());
        drag(&view, QPointF(224, 264), QPointF(244, 294));
        QCOMPARE(view.cropAreaInView(), QRectF(96, 136, 128, 128));
        // Enabling again restores dragging but does not bring the handles back, so the hidden
        // corner still answers the next drag.
        view.setUserInteractionEnabled(true);
        QVERIFY(view.topLeftPoint()->isHidden());
        drag(&view, QPointF(224, 264), QPointF(244, 294));
        QCOMPARE(view.cropAreaInView(), QRectF(96, 136, 158, 158));
    }
};

void TestImageCropView::cropScreen_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<ImageOrientation>("orientation");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<QSize>("result");
    // 320 x 436 below the bar: a 640 x 480 photo is shown at half size.
    QTest::newRow("store avatar") << 1.0 << QSize(640, 480) << ImageOrientation::Up << QSize(640, 480)
                                  << QSize(256, 256);
    QTest::newRow("store background")
        << 1.9048 << QSize(640, 480) << ImageOrientation::Up << QSize(640, 480) << QSize(487, 256);
    // Turned upright this is 436 x 872, shown at half size in the 436 high view, so the 128 square
    // again covers 256 picture pixels.
    QTest::newRow("camera portrait") << 1.0 << QSize(872, 436) << ImageOrientation::Right << QSize(436, 872)
                                     << QSize(256, 256);
    QTest::newRow("no picture") << 1.0 << QSize() << ImageOrientation::Up << QSize() << QSize();
}

void TestImageCropView::cropScreen() {
    QFETCH(double, ratio);
    QFETCH(QSize, stored);
    QFETCH(ImageOrientation, orientation);
    QFETCH(QSize, upright);
    QFETCH(QSize, result);
    // The size must be in place before the screen is built, as the crop view's 320 x 436 is
    // derived from it.
    Screen::setSize({320, 480});
    const QImage photo = stored.isValid() ? picture(stored) : QImage();
    ImageCropViewController screen(photo, ratio, orientation);
    // A null QImage reports its size as (0, 0) while a default QSize is (-1, -1), so the expected
    // value is translated, here and for the result.
    QCOMPARE(screen.image().size(), upright.isValid() ? upright : QSize(0, 0));
    QCOMPARE(*screen.imageRatio(), float(ratio));
    CropListener listener;
    screen.setDelegate(&listener);
    QWidget *root = screen.view();
    QCOMPARE(screen.cropView()->geometry(), QRect(0, 0, 320, 436));
    QVERIFY(screen.navigationItem()->leftBarButtonItem());
    if (ratio == 1.9048 && stored.isValid())
        renderArtifact(root, "ImageCropViewController");

    emit screen.navigationItem()->rightBarButtonItem()->triggered();
    QCOMPARE(listener.finished, 1);
    QCOMPARE(listener.result.size(), result.isValid() ? result : QSize(0, 0));
    QCOMPARE(listener.result.isNull(), !result.isValid());
    emit screen.navigationItem()->leftBarButtonItem()->triggered();
    QCOMPARE(listener.cancelled, 1);
    QVERIFY(!screen.isAppearing()); // it never closes or moves itself

    // The listener is declared after the screen and so is destroyed first; clearing the pointer
    // also sets up the next call.
    screen.setDelegate(nullptr);
    screen.done(); // nobody to tell: nothing happens
}

SF_TEST_MAIN(TestImageCropView)
#include "tst_imagecropview.moc"
