#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>
#include <array>

#include "platform/image/ImageOrientation.h"

// Picture operations used across the app. All are pure: they return new pictures.
class ImageOps {
public:
    // A picture of the given size filled with one colour.
    static QImage imageWithColor(const QColor &color, const QSize &size);
    // A picture of exactly that size with the source drawn stretched into it.
    static QImage scaledToSize(const QImage &image, const QSize &size);
    // JPEG bytes at a quality between 0 (smallest) and 1 (best).
    static QByteArray jpegData(const QImage &image, double quality);
    // Redraws the picture as 8-bit RGBA (alpha premultiplied) and maps each pixel's four channels
    // through the matrix rows (four factors and an offset each), each result cut to a whole number
    // within 0-255.
    static QImage withColorMatrix(const QImage &image, const std::array<float, 20> &matrix);
    // An upright copy of a photo stored with the given orientation; the picture itself when upright.
    static QImage fixOrientation(const QImage &image, ImageOrientation orientation);
    // The part of the picture inside rect (clipped to the picture); a null picture when nothing is left.
    static QImage crop(const QImage &image, const QRect &rect);

    // The orientation that Qt's image reader reports as the transformation to apply.
    static ImageOrientation orientationFromTransformations(QImageIOHandler::Transformations t);
    // Reads a picture file as stored, without turning it, and tells its orientation.
    static QImage readUnturned(const QString &path, ImageOrientation *orientation);
};
