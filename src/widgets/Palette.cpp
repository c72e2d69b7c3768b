/*
 * Spells a colour for style sheets with alpha as 0 to 255: orangeFaded becomes "rgba(255, 136,
 * 102, 128)".
 */
#include "widgets/Palette.h"

QString Palette::css(const QColor &color) {
    const QColor c = color.toRgb();
    if (c.alpha() == 255)
        return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
