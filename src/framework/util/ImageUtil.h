#pragma once
#include <QImage>
#include <array>

// Picture filters.
class ImageUtil {
public:
    // Maps every pixel's premultiplied R, G, B, A through the 4 x 5 matrix (rows of four factors and
    // an offset), each result cut to a whole number in 0..255. The result has no alpha channel.
    static QImage imageWithImage(const QImage &image, const std::array<float, 20> &withColorMatrix);
};
