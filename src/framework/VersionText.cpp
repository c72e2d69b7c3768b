#include "framework/VersionText.h"

#include <QStringList>

namespace {
// The leading digits of one part ("3" of "3beta") without leading zeros; none reads as "".
// Kept as text so that a part of any length compares right instead of overflowing.
QStringView digits(QStringView part) {
    qsizetype end = 0;
    while (end < part.size() && part.at(end) >= u'0' && part.at(end) <= u'9')
        ++end;
    qsizetype start = 0;
    while (start < end && part.at(start) == u'0')
        ++start;
    return part.sliced(start, end - start);
}

int compareParts(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
} // namespace

int VersionText::compare(const QString &a, const QString &b) {
    const QStringList pa = a.trimmed().split('.');
    const QStringList pb = b.trimmed().split('.');
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa.at(i).trimmed() : QString();
        const QString y = i < pb.size() ? pb.at(i).trimmed() : QString();
        if (const int order = compareParts(digits(x), digits(y)))
            return order;
    }
    return 0;
}
