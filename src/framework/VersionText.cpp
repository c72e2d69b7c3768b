#include "framework/VersionText.h"

#include <QStringList>

namespace {
// The leading digits of one part ("3" of "3beta"); none reads as 0.
qint64 number(const QString &part) {
    int i = 0;
    while (i < part.size() && part.at(i).isDigit())
        ++i;
    return part.left(i).toLongLong();
}
} // namespace

int VersionText::compare(const QString &a, const QString &b) {
    const QStringList pa = a.trimmed().split('.');
    const QStringList pb = b.trimmed().split('.');
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qint64 x = i < pa.size() ? number(pa.at(i).trimmed()) : 0;
        const qint64 y = i < pb.size() ? number(pb.at(i).trimmed()) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
