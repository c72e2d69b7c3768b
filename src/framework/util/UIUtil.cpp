#include "framework/util/UIUtil.h"

#include <QPainter>
#include <QRegularExpression>

QImage UIUtil::imageWithColor(const QColor &color, const QSizeF &size) {
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage UIUtil::OriginImage(const QImage &image, const QSizeF &scaleToSize) {
    QImage out(scaleToSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), scaleToSize), image);
    }
    return out;
}

bool UIUtil::isValidateMobile(const QString &mobile) {
    // 15x excludes 154 only, 18x takes every digit; ASCII digits only, the whole text.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "((12[0-9])|(13[0-9])|(15[0-35-9])|(16[0-9])|(17[0-9])|(18[0-9])|(19[0-9]))[0-9]{8}"));
    return !mobile.isNull() && pattern.match(mobile).hasMatch();
}
