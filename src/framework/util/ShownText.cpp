#include "framework/util/ShownText.h"

#include <QChar>
#include <QList>
#include <QStringView>

namespace {
bool drawsAsABox(char32_t c) {
    if (c == u'\n' || c == u'\t')
        return false;
    return QChar::category(c) == QChar::Other_Control || QChar::isNonCharacter(c);
}
} // namespace

QString ShownText::clean(const QString &text) {
    const QList<uint> codes = QStringView(text).toUcs4();
    bool clean = true;
    for (const uint c : codes)
        clean = clean && !drawsAsABox(c);
    // Most texts are clean: kept as they are (a null text stays null).
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (const uint c : codes)
        if (!drawsAsABox(c))
            out += QStringView(QChar::fromUcs4(c));
    return out;
}
