#pragma once
#include <QString>
#include <QTest>

// Figure texts a reply may carry where an amount belongs, with what a screen may show of each:
// the figure without the blanks around it, or "" when it is no figure at all.
//   void price_data() { OddFigures::addRows(); }
//   QFETCH(QString, figure); QFETCH(QString, shown);
namespace OddFigures {
inline void addRows() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shown");
    QTest::newRow("word") << "abc"
                          << "";
    QTest::newRow("NaN") << "NaN"
                         << "";
    QTest::newRow("Infinity") << "Infinity"
                              << "";
    QTest::newRow("exponent") << "1e3"
                              << "";
    QTest::newRow("sign alone") << "-"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zero-width space after") << QStringLiteral("12.5\u200b") << "";
    // A mark at the start of a text does not survive the JSON reading; one at its end does.
    QTest::newRow("byte order mark after") << QStringLiteral("12.5\ufeff") << "";
    QTest::newRow("left-to-right mark after") << QStringLiteral("12.5\u200e") << "";
    QTest::newRow("no-break space after") << QStringLiteral("12.5\u00a0") << "";
    QTest::newRow("plain between blanks") << " 12.50 "
                                          << "12.50";
    QTest::newRow("whole") << "12"
                           << "12";
}

// Texts a reply may carry where a whole count belongs, with what a screen may show of each: the
// count without the blanks around it, or "" when it is no whole count.
//   void visits_data() { OddFigures::addCountRows(); }
inline void addCountRows() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shown");
    QTest::newRow("word") << "abc"
                          << "";
    QTest::newRow("NaN") << "NaN"
                         << "";
    QTest::newRow("exponent") << "1e3"
                              << "";
    QTest::newRow("fraction") << "12.50"
                              << "";
    QTest::newRow("negative") << "-3"
                              << "";
    QTest::newRow("plus sign") << "+5"
                               << "";
    QTest::newRow("digits then a word") << "3abc"
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zero-width space after") << QStringLiteral("12\u200b") << "";
    QTest::newRow("no-break space after") << QStringLiteral("12\u00a0") << "";
    QTest::newRow("ten digits") << "1234567890"
                                << "";
    QTest::newRow("plain between blanks") << " 12 "
                                          << "12";
    QTest::newRow("zero") << "0"
                          << "0";
}
} // namespace OddFigures
