#include "framework/util/UIUtil.h"

#include <QRegularExpression>

#include "platform/image/ImageOps.h"

QImage UIUtil::imageWithColor(const QColor &color, const QSizeF &size) {
    return ImageOps::imageWithColor(color, size.toSize());
}

QImage UIUtil::OriginImage(const QImage &image, const QSizeF &scaleToSize) {
    QImage out = ImageOps::scaledToSize(image, scaleToSize.toSize());
    if (out.isNull() && !scaleToSize.isEmpty()) {
        // Nothing to draw: an empty picture of the size asked for.
        out = QImage(scaleToSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
    }
    out.setDevicePixelRatio(1);
    return out;
}

bool UIUtil::isValidateMobile(const QString &mobile) {
    // 15x excludes 154 only, 18x takes every digit; ASCII digits only, the whole text.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "((12[0-9])|(13[0-9])|(15[0-35-9])|(16[0-9])|(17[0-9])|(18[0-9])|(19[0-9]))[0-9]{8}"));
    return !mobile.isNull() && pattern.match(mobile).hasMatch();
}
