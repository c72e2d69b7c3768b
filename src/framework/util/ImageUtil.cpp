#include "framework/util/ImageUtil.h"

#include <algorithm>
#include <cmath>

QImage ImageUtil::imageWithImage(const QImage &image, const std::array<float, 20> &m) {
    if (image.isNull())
        return {};
    const QImage src = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QImage out(src.size(), QImage::Format_RGBX8888);
    out.setDevicePixelRatio(image.devicePixelRatio());
    auto clamp = [](float v) { return uchar(std::clamp(int(std::trunc(v)), 0, 255)); };
    for (int y = 0; y < src.height(); ++y) {
        const uchar *in = src.constScanLine(y);
        uchar *px = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x, in += 4, px += 4) {
            const float r = in[0], g = in[1], b = in[2], a = in[3];
            px[0] = clamp(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
            px[1] = clamp(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
            px[2] = clamp(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
            // The fourth byte is carried but not used: the picture is opaque.
            px[3] = 255;
        }
    }
    return out;
}
