/*
 * Makes, scales, recolours, crops, turns and encodes pictures through static functions that share
 * no state. A null picture or an empty size gives a null picture or empty bytes, not an error.
 * Orientation work rests on one table, toTransformations: fixOrientation follows it forwards and
 * orientationFromTransformations searches it backwards, so the two agree. A stored photo can go
 * through readUnturned for its pixels and orientation, then through fixOrientation to stand
 * upright.
 */
#include "platform/image/ImageOps.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>

QImage ImageOps::imageWithColor(const QColor &color, const QSize &size) {
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage ImageOps::scaledToSize(const QImage &image, const QSize &size) {
    if (image.isNull() || size.isEmpty())
        return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray ImageOps::jpegData(const QImage &image, double quality) {
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Rounds to the nearest whole percent: 0.756 becomes 76.1 and then 76. The clamp also keeps -1
    // from reaching Qt, which takes it as a request for the default quality.
    const int q = std::clamp(int(quality * 100.0 + 0.5), 0, 100);
    // JPEG has no alpha: put the picture on white first, as a phone's encoder would.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before
    // flat is saved.
    QPainter(&flat).drawImage(0, 0, image);
    flat.save(&buffer, "JPEG", q);
    return bytes;
}

QImage ImageOps::withColorMatrix(const QImage &image, const std::array<float, 20> &m) {
    if (image.isNull())
        return {};
    // This format keeps the bytes in R, G, B, A order on every platform, which the p[0] to p[3]
    // indexing needs. If the picture already has it, the pixels are shared until scanLine detaches
    // them, so the source stays unchanged.
    QImage out = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Plain arithmetic on raw pointers: the loop runs for every pixel, also in a debug build.
    const float *k = m.data();
    const qsizetype rowBytes = qsizetype(out.width()) * 4;
    for (int y = 0; y < out.height(); ++y) {
        uchar *p = out.scanLine(y);
        for (uchar *const end = p + rowBytes; p != end; p += 4) {
            // The four inputs are copied first because the loop below overwrites the pixel in
            // place.
            const float r = p[0], g = p[1], b = p[2], a = p[3];
            for (int c = 0; c < 4; ++c) {
                const float *row = k + 5 * c;
                // The offset is in 0-255 units: with row {0.5, 0, 0, 0, 10}, a red of 101 gives
                // 60.5, stored as 60.
                const int v = int(row[0] * r + row[1] * g + row[2] * b + row[3] * a + row[4]);
                p[c] = uchar(v < 0 ? 0 : (v > 255 ? 255 : v));
            }
        }
    }
    return out;
}

static QImageIOHandler::Transformations toTransformations(ImageOrientation o) {
    switch (o) {
    case ImageOrientation::Up:
        return QImageIOHandler::TransformationNone;
    case ImageOrientation::Down:
        return QImageIOHandler::TransformationRotate180;
    case ImageOrientation::Left:
        return QImageIOHandler::TransformationRotate270;
    case ImageOrientation::Right:
        return QImageIOHandler::TransformationRotate90;
    case ImageOrientation::UpMirrored:
        return QImageIOHandler::TransformationMirror;
    case ImageOrientation::DownMirrored:
        return QImageIOHandler::TransformationFlip;
    case ImageOrientation::LeftMirrored:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case ImageOrientation::RightMirrored:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    }
    return QImageIOHandler::TransformationNone;
}

QImage ImageOps::fixOrientation(const QImage &image, ImageOrientation orientation) {
    const auto t = toTransformations(orientation);
    if (image.isNull() || t == QImageIOHandler::TransformationNone)
        return image;
    // Rotate270 has the mirror, flip and quarter-turn bits all set, so the steps below would reach
    // the same picture in two passes instead of one.
    if (t == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    QImage out =
        image.mirrored(t & QImageIOHandler::TransformationMirror, t & QImageIOHandler::TransformationFlip);
    // The quarter turn has to follow the mirroring, as Qt defines the combined flags. For
    // LeftMirrored the top left corner flips to the bottom left, and the clockwise turn brings it
    // back to the top left.
    if (t & QImageIOHandler::TransformationRotate90)
        out = out.transformed(QTransform().rotate(90));
    return out;
}

QImage ImageOps::crop(const QImage &image, const QRect &rect) {
    // Clipping comes first because QImage::copy fills areas outside the picture with blank pixels.
    // Cutting 20x20 at (90, 70) from a 100x80 picture leaves 10x10.
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty())
        return {};
    return image.copy(r);
}

ImageOrientation ImageOps::orientationFromTransformations(QImageIOHandler::Transformations t) {
    for (auto o : {ImageOrientation::Up, ImageOrientation::Down, ImageOrientation::Left,
                   ImageOrientation::Right, ImageOrientation::UpMirrored, ImageOrientation::DownMirrored,
                   ImageOrientation::LeftMirrored, ImageOrientation::RightMirrored}) {
        if (toTransformations(o) == t)
            return o;
    }
    return ImageOrientation::Up;
}

QImage ImageOps::readUnturned(const QString &path, ImageOrientation *orientation) {
    QImageReader reader(path);
    // The pixels must stay as stored: a picture turned here would be turned a second time by
    // fixOrientation.
    reader.setAutoTransform(false);
    if (orientation)
        *orientation = orientationFromTransformations(reader.transformation());
    return reader.read();
}
