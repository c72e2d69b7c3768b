#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTest>

// Figure texts a reply may carry where an amount belongs, with what a screen may show of each:
// the figure without the blanks around it (rounded to the cent when finer), or "" when it is no
// figure at all.
//   void price_data() { OddFigures::addRows(); }
//   QFETCH(QString, figure); QFETCH(QString, shown);
namespace OddFigures {
struct FigureRow {
    const char *name;
    QString figure;
    QString shown;
};
inline QList<FigureRow> figureTexts() {
    return {
        {"word", "abc", ""},
        {"NaN", "NaN", ""},
        {"Infinity", "Infinity", ""},
        {"exponent", "1e3", ""},
        {"sign alone", "-", ""},
        {"empty", "", ""},
        {"zero-width space after", QStringLiteral("12.5\u200b"), ""},
        // A mark at the start of a text does not survive the JSON reading; one at its end does.
        {"byte order mark after", QStringLiteral("12.5\ufeff"), ""},
        {"left-to-right mark after", QStringLiteral("12.5\u200e"), ""},
        {"no-break space after", QStringLiteral("12.5\u00a0"), ""},
        {"plain between blanks", " 12.50 ", "12.50"},
        {"whole", "12", "12"},
        // Finer than a cent: rounded to it, half away from zero, as every amount shown.
        {"a thousandth below zero", "-0.001", "0.00"},
        {"a ten-millionth", "0.0000001", "0.00"},
        {"half a cent", "8.885", "8.89"},
    };
}

inline void addRows() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shown");
    for (const FigureRow &row : figureTexts())
        QTest::newRow(row.name) << row.figure << row.shown;
}

// The same as JSON values, as a reply carries them where an amount belongs: every text above,
// and values of other types (a truth value is no figure; a number shows as its decimal text).
//   void price_data() { OddFigures::addValueRows(); }
//   QFETCH(QJsonValue, figure); QFETCH(QString, shown);
inline void addValueRows() {
    QTest::addColumn<QJsonValue>("figure");
    QTest::addColumn<QString>("shown");
    for (const FigureRow &row : figureTexts())
        QTest::newRow(row.name) << QJsonValue(row.figure) << row.shown;
    QTest::newRow("zero") << QJsonValue("0.00") << "0.00";
    QTest::newRow("true") << QJsonValue(true) << "";
    QTest::newRow("false") << QJsonValue(false) << "";
    QTest::newRow("an object") << QJsonValue(QJsonObject{{"price", "12"}}) << "";
    QTest::newRow("a number") << QJsonValue(12.5) << "12.5";
    QTest::newRow("a number below zero, finer than a cent") << QJsonValue(-0.001) << "0.00";
    QTest::newRow("a number finer than a cent") << QJsonValue(0.0000001) << "0.00";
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
