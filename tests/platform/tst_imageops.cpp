/*
 * Checks image helpers and a button badge with tiny pictures whose results can be worked out by
 * hand. For orientation, a single red pixel on white is followed through each turn or flip, so a
 * wrong direction shows even when the size is right. One test writes a tagged JPEG to a temporary
 * folder, then reads back the raw bitmap and its orientation before turning it. The others compare
 * exact channel bytes, sizes and null results, and each test builds its own input.
 */
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/image/ImageOps.h"
#include "platform/ui/BarButtonBadge.h"
#include "support/TestMain.h"

// Lets the enum travel through QVariant, which addColumn and QFETCH use to carry test rows.
Q_DECLARE_METATYPE(ImageOrientation)

namespace {
// A 3 x 2 picture as stored: the top-left pixel red, everything else white.
QImage marked() {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::red);
    return image;
}
// Scans row by row for an exact red match, so it suits lossless pictures only. With no match it
// gives (-1, -1), a point that equals no expected one.
QPoint redAt(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                return {x, y};
    return {-1, -1};
}
} // namespace

// Qt Test runs the _data slot first, then its namesake once per row. Q_OBJECT in a .cpp file needs
// the moc include at the end.
class TestImageOps : public QObject {
    Q_OBJECT
private slots:
    void fixOrientation_data() {
        QTest::addColumn<ImageOrientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("red");
        QTest::newRow("up") << ImageOrientation::Up << QSize(3, 2) << QPoint(0, 0);
        QTest::newRow("down") << ImageOrientation::Down << QSize(3, 2) << QPoint(2, 1);
        // A portrait camera shot: the stored top row becomes the right-hand column.
        QTest::newRow("right") << ImageOrientation::Right << QSize(2, 3) << QPoint(1, 0);
        // A quarter turn the other way sends (x, y) to (y, 2 - x), so (0, 0) lands on (0, 2).
        QTest::newRow("left") << ImageOrientation::Left << QSize(2, 3) << QPoint(0, 2);
        QTest::newRow("up mirrored") << ImageOrientation::UpMirrored << QSize(3, 2) << QPoint(2, 0);
        QTest::newRow("down mirrored") << ImageOrientation::DownMirrored << QSize(3, 2) << QPoint(0, 1);
        // Width and height swap here, yet red stays at (0, 0): the picture is flipped over its
        // main diagonal.
        QTest::newRow("left mirrored") << ImageOrientation::LeftMirrored << QSize(2, 3) << QPoint(0, 0);
        QTest::newRow("right mirrored") << ImageOrientation::RightMirrored << QSize(2, 3) << QPoint(1, 2);
    }
    void fixOrientation() {
        QFETCH(ImageOrientation, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, red);
        const QImage upright = ImageOps::fixOrientation(marked(), orientation);
        QCOMPARE(upright.size(), size);
        QCOMPARE(redAt(upright), red);
    }

    void cameraPhotoFileArrivesUpright() {
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.jpg");
        QImage stored(40, 20, QImage::Format_RGB32);
        stored.fill(Qt::white);
        stored.setPixelColor(0, 0, Qt::red);
        // A camera's JPEG: the bitmap as the sensor saw it plus an orientation tag 6 (turn right).
        QByteArray jpeg = ImageOps::jpegData(stored, 0.9);
        const QByteArray exif = QByteArray::fromHex("ffe10022"
                                                    "457869660000"
                                                    "4d4d002a00000008"
                                                    "0001"
                                                    "011200030000000100060000"
                                                    "00000000");
        // Offset 2 is just past the two-byte marker that starts a JPEG; the orientation segment
        // has to follow it.
        jpeg.insert(2, exif);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        // Closing flushes the buffered bytes, so the read below finds the whole picture.
        file.close();

        // Starts at a value other than the expected one, so a reader that never sets it fails the
        // comparison.
        ImageOrientation orientation = ImageOrientation::Up;
        const QImage raw = ImageOps::readUnturned(path, &orientation);
        QCOMPARE(raw.size(), QSize(40, 20));
        QCOMPARE(orientation, ImageOrientation::Right);
        // Only the size is compared, as JPEG compression need not keep the red pixel exact.
        QCOMPARE(ImageOps::fixOrientation(raw, orientation).size(), QSize(20, 40));
    }

    void colorMatrix() {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixelColor(0, 0, QColor(100, 50, 200));
        // Grey from red and green, blue raised past 255, alpha kept.
        const std::array<float, 20> m{0.5f, 0.5f, 0, 0, 0,  //
                                      0.5f, 0.5f, 0, 0, 0,  //
                                      0,    0,    2, 0, 10, //
                                      0,    0,    0, 1, 0};
        const QImage out = ImageOps::withColorMatrix(image, m);
        QCOMPARE(out.format(), QImage::Format_RGBA8888_Premultiplied);
        const uchar *p = out.constScanLine(0);
        // Red and green both become 0.5 * 100 + 0.5 * 50 = 75. Blue passes 2 * 200 = 400 and is
        // held at 255. With alpha at 255, premultiplying changes nothing.
        QCOMPARE(int(p[0]), 75);
        QCOMPARE(int(p[1]), 75);
        QCOMPARE(int(p[2]), 255);
        QCOMPARE(int(p[3]), 255);
        const std::array<float, 20> negative{-1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0};
        // Red comes to -100 and must stop at 0 rather than wrap round.
        QCOMPARE(int(ImageOps::withColorMatrix(image, negative).constScanLine(0)[0]), 0);
    }

    void fillStretchJpegCrop() {
        const QImage filled = ImageOps::imageWithColor(QColor(137, 137, 137), QSize(1, 1));
        QCOMPARE(filled.pixelColor(0, 0), QColor(137, 137, 137));
        QCOMPARE(ImageOps::scaledToSize(marked(), QSize(80, 80)).size(), QSize(80, 80));
        const QByteArray low = ImageOps::jpegData(ImageOps::scaledToSize(marked(), {200, 200}), 0.1);
        const QByteArray high = ImageOps::jpegData(ImageOps::scaledToSize(marked(), {200, 200}), 1.0);
        QVERIFY(low.startsWith("\xff\xd8"));
        QVERIFY(low.size() < high.size());
        // The rectangle is cut to the picture: from x = 1 only two columns and two rows remain. An
        // empty rectangle, or one wholly outside, gives a null image.
        QCOMPARE(ImageOps::crop(marked(), QRect(1, 0, 5, 5)).size(), QSize(2, 2));
        QVERIFY(ImageOps::crop(marked(), QRect(1, 1, 0, 0)).isNull());
        QVERIFY(ImageOps::crop(marked(), QRect(10, 10, 4, 4)).isNull());
    }

    void badgeOnBarButton() {
        QPushButton button;
        button.resize(44, 44);
        // A child widget counts as visible only while its parents are shown, so this precedes the
        // visibility check.
        button.show();
        BarButtonBadge::setBadgeValue(&button, "1");
        auto *badge = BarButtonBadge::badgeFor(&button);
        QVERIFY(badge->isVisible());
        QCOMPARE(BarButtonBadge::badgeValue(&button), QString("1"));
        QCOMPARE(badge->geometry().right(), button.rect().right());
        button.resize(60, 44);
        // The badge has to follow the new right edge without its value being set again.
        QCOMPARE(badge->geometry().right(), button.rect().right());
        BarButtonBadge::setBadgeValue(&button, "");
        QVERIFY(!badge->isVisible());
        QCOMPARE(BarButtonBadge::badgeFor(&button), badge);
    }
};

SF_TEST_MAIN(TestImageOps)
#include "tst_imageops.moc"
