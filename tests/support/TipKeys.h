#pragma once
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// The tip keys the shared names hold, read from where they are declared, so that a table over
// the tips fails for a tip added there that it has no row for.
inline QStringList declaredTipKeys() {
    QFile contract(QFINDTESTDATA("../../src/framework/FeatureContract.h"));
    if (!contract.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(contract.readAll());
    const qsizetype begin = text.indexOf(QLatin1String("namespace DefaultsKeys"));
    const qsizetype end = text.indexOf(QLatin1String("} // namespace DefaultsKeys"), begin);
    static const QRegularExpression declared(QStringLiteral("constexpr char \\w+\\[\\] = \"(\\w+Tips)\""));
    QStringList keys;
    for (const QRegularExpressionMatch &m : declared.globalMatch(text.mid(begin, end - begin)))
        keys << m.captured(1);
    return keys;
}
