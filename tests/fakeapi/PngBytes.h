#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A picture as the bytes of a PNG file, the way the local server and the tests serve pictures.
inline QByteArray pngBytes(const QImage &image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
