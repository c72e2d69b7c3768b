#include "framework/util/ImageUtil.h"

#include "platform/image/ImageOps.h"

QImage ImageUtil::imageWithImage(const QImage &image, const std::array<float, 20> &m) {
    const QImage mapped = ImageOps::withColorMatrix(image, m);
    if (mapped.isNull())
        return {};
    // The mapped bytes stand as they are; the fourth one is not used.
    QImage out = mapped;
    out.reinterpretAsFormat(QImage::Format_RGBX8888);
    for (int y = 0; y < out.height(); ++y) {
        uchar *px = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, px += 4)
            px[3] = 255;
    }
    return out;
}
