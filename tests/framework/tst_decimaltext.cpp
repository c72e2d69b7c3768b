/*
 * Checks how DecimalText reads, orders and rounds decimal numbers held as text, with expected
 * results that a detour through double would get wrong. Each check is a pair of slots: Qt Test
 * runs the _data slot to fill a table, then calls the slot of the same name once per row, where
 * QFETCH takes the columns by name and type. The rows share no state, so a new case needs only a
 * new row.
 */
#include <QTest>

#include "framework/util/DecimalText.h"
#include "support/TestMain.h"

class TestDecimalText : public QObject {
    Q_OBJECT
private slots:
    // Text that can't be read is expected to be neither valid nor zero, so a missing amount is not
    // mistaken for 0.
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("zero");
        QTest::newRow("integer") << "12" << true << false;
        QTest::newRow("two places") << "8.88" << true << false;
        QTest::newRow("zero") << "0" << true << true;
        QTest::newRow("zero two places") << "0.00" << true << true;
        QTest::newRow("zero one place") << "0.0" << true << true;
        QTest::newRow("negative zero") << "-0.00" << true << true;
        QTest::newRow("leading dot") << ".50" << true << false;
        QTest::newRow("trailing dot") << "3." << true << false;
        QTest::newRow("plus sign") << "+1.5" << true << false;
        QTest::newRow("surrounding blanks") << " 1.5 " << true << false;
        // Zero is judged on all the digits: rounded to two places first, this would pass for 0.
        QTest::newRow("tiny") << "0.0000001" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("absent") << QString() << false << false;
        QTest::newRow("dot alone") << "." << false << false;
        QTest::newRow("sign alone") << "-" << false << false;
        QTest::newRow("exponent") << "1e3" << false << false;
        QTest::newRow("comma") << "1,000.00" << false << false;
        QTest::newRow("two dots") << "1.2.3" << false << false;
        QTest::newRow("blank inside") << "1 000" << false << false;
        QTest::newRow("word") << "null" << false << false;
        QTest::newRow("nan") << "nan" << false << false;
        // QChar::isDigit is true for this character, so a digit check has to be limited to ASCII 0
        // to 9.
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << false;
    }

    void reading() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, zero);
        const DecimalText d(text);
        QCOMPARE(d.isValid(), valid);
        QCOMPARE(d.isZero(), zero);
        QCOMPARE(DecimalText::isZeroText(text), zero);
    }

    // The order column is the sign of a against b. One direction per pair is enough, as
    // comparing() also swaps them.
    void comparing_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal with trailing zeros") << "1.50"
                                                   << "1.5" << 0;
        QTest::newRow("equal with leading zeros") << "007"
                                                  << "7.000" << 0;
        QTest::newRow("zeros of any sign") << "-0"
                                           << "0.00" << 0;
        QTest::newRow("longer integer") << "10"
                                        << "9.99" << 1;
        QTest::newRow("fraction digit") << "0.1"
                                        << "0.09" << 1;
        // Both texts become the same double, and so do the two integers in the next row.
        QTest::newRow("beyond double precision") << "0.10000000000000000001"
                                                 << "0.1" << 1;
        QTest::newRow("big beyond double") << "12345678901234567891"
                                           << "12345678901234567890" << 1;
        QTest::newRow("negative below positive") << "-5"
                                                 << "1" << -1;
        // Below zero the larger magnitude is the smaller number.
        QTest::newRow("negatives") << "-1.5"
                                   << "-1.25" << -1;
        // Unreadable text has a place in the order too, below any negative number, and two such
        // texts are equal.
        QTest::newRow("invalid below valid") << "x"
                                             << "-100" << -1;
        QTest::newRow("two invalid") << "x"
                                     << "" << 0;
    }

    void comparing() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const int got = DecimalText::compare(DecimalText(a), DecimalText(b));
        // Only the sign of the result counts: a result of 5 gives 1 - 0 = 1, and -5 gives 0 - 1 =
        // -1.
        QCOMPARE((got > 0) - (got < 0), order);
        const int back = DecimalText::compare(DecimalText(b), DecimalText(a));
        QCOMPARE((back > 0) - (back < 0), -order);
        QCOMPARE(DecimalText(a) == DecimalText(b), order == 0);
        QCOMPARE(DecimalText(a) < DecimalText(b), order < 0);
    }

    void formatting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("integer") << "5" << 2 << "5.00";
        QTest::newRow("one place") << "5.5" << 2 << "5.50";
        QTest::newRow("rounds up") << "8.888" << 2 << "8.89";
        QTest::newRow("half rounds up") << "8.885" << 2 << "8.89";
        // The nearest double lies just under 1.005 and would round to 1.00.
        QTest::newRow("half that double misses") << "1.005" << 2 << "1.01";
        // The first dropped digit, 4, decides. Rounding from the right one digit at a time would
        // reach 8.885 and then 8.89.
        QTest::newRow("below half") << "8.8849999" << 2 << "8.88";
        // Raising 9.99 by 0.01 carries across the point; in the next row the carry also adds a
        // digit in front.
        QTest::newRow("carries into integer") << "9.995" << 2 << "10.00";
        QTest::newRow("carries into new digit") << "99.999" << 2 << "100.00";
        QTest::newRow("exact") << "8.88" << 2 << "8.88";
        QTest::newRow("leading zeros") << "0012.3" << 2 << "12.30";
        QTest::newRow("leading dot") << ".5" << 2 << "0.50";
        QTest::newRow("zero") << "0" << 2 << "0.00";
        QTest::newRow("no places") << "2.5" << 0 << "3";
        QTest::newRow("no places down") << "2.49" << 0 << "2";
        // Halves go by magnitude: 2.345 becomes 2.35, then the sign returns.
        QTest::newRow("negative half away from zero") << "-2.345" << 2 << "-2.35";
        // A result of zero loses its minus sign.
        QTest::newRow("negative rounds to zero") << "-0.001" << 2 << "0.00";
        QTest::newRow("many digits") << "12345678901234567890.125" << 2 << "12345678901234567890.13";
        // Unreadable text formats as empty text, not as 0.00. QCOMPARE treats a null and an empty
        // QString as equal, so either passes.
        QTest::newRow("invalid") << "abc" << 2 << "";
        QTest::newRow("empty") << "" << 2 << "";
    }

    void formatting() {
        QFETCH(QString, text);
        QFETCH(int, places);
        QFETCH(QString, fixed);
        QCOMPARE(DecimalText(text).toFixed(places), fixed);
        QCOMPARE(DecimalText::fixed(text, places), fixed);
    }
};

SF_TEST_MAIN(TestDecimalText)
#include "tst_decimaltext.moc"
