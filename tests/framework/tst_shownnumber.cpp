#include <QTest>

#include "framework/util/ShownNumber.h"
#include "support/OddFigures.h"
#include "support/TestMain.h"

// Which of the server's number texts a screen may show as they are.
class TestShownNumber : public QObject {
    Q_OBJECT
private slots:
    void amountsAndCounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("count");
        // What an amount shows when that is not the text itself: finer than a cent, rounded.
        QTest::addColumn<QString>("rounded");
        QTest::newRow("integer") << "12" << true << true << QString();
        QTest::newRow("zero") << "0" << true << true << QString();
        QTest::newRow("two places") << "8.88" << true << false << QString();
        QTest::newRow("zero two places") << "0.00" << true << false << QString();
        QTest::newRow("negative") << "-0.01" << true << false << QString();
        QTest::newRow("negative integer") << "-3" << true << false << QString();
        QTest::newRow("blanks around") << " 5.5 " << true << false << QString();
        QTest::newRow("eight places") << "0.00000001" << true << false << "0.00";
        QTest::newRow("fifteen digits") << "123456789012345" << true << false << QString();
        QTest::newRow("nine digits") << "123456789" << true << true << QString();
        QTest::newRow("negative zero") << "-0" << false << false << QString();
        QTest::newRow("negative zero places") << "-0.00" << false << false << QString();
        QTest::newRow("plus") << "+5" << false << false << QString();
        QTest::newRow("exponent") << "1e309" << false << false << QString();
        QTest::newRow("tiny exponent") << "1e-400" << false << false << QString();
        QTest::newRow("NaN") << "NaN" << false << false << QString();
        QTest::newRow("inf") << "inf" << false << false << QString();
        QTest::newRow("hex") << "0x1F" << false << false << QString();
        QTest::newRow("leading zero") << "007" << false << false << QString();
        QTest::newRow("leading dot") << ".5" << false << false << QString();
        QTest::newRow("trailing dot") << "5." << false << false << QString();
        QTest::newRow("float artefact") << "0.30000000000000004" << false << false << QString();
        QTest::newRow("sixteen digits") << "1234567890123456" << false << false << QString();
        QTest::newRow("ten digit count") << "1234567890" << true << false << QString();
        QTest::newRow("comma") << "1,000" << false << false << QString();
        QTest::newRow("blank inside") << "1 000" << false << false << QString();
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << false << QString();
        QTest::newRow("byte order mark before") << QStringLiteral("\ufeff12") << false << false << QString();
        QTest::newRow("empty") << "" << false << false << QString();
        QTest::newRow("absent") << QString() << false << false << QString();
    }
    void amountsAndCounts() {
        QFETCH(QString, text);
        QFETCH(bool, amount);
        QFETCH(bool, count);
        QFETCH(QString, rounded);
        QCOMPARE(ShownNumber::isAmount(text), amount);
        QCOMPARE(ShownNumber::isCount(text), count);
        const QString shown = rounded.isNull() ? text.trimmed() : rounded;
        QCOMPARE(ShownNumber::amount("¥%1", text, "不详"), amount ? "¥" + shown : "不详");
        QCOMPARE(ShownNumber::count("(已绑定%1张)", text), count ? "(已绑定" + text.trimmed() + "张)" : "");
    }

    // A text that is no plain decimal is no figure: nothing is made of it, never a zero.
    void oddFigures_data() { OddFigures::addRows(); }
    void oddFigures() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        QCOMPARE(ShownNumber::isAmount(figure), !shown.isEmpty());
        QCOMPARE(ShownNumber::plainAmount(figure), shown);
        QCOMPARE(ShownNumber::amount("¥%1", figure), shown.isEmpty() ? QString() : "¥" + shown);
        QCOMPARE(ShownNumber::amount("¥%1", figure, "不详"), shown.isEmpty() ? "不详" : "¥" + shown);
        QCOMPARE(ShownNumber::salePrice("0.00", figure), shown);
        QCOMPARE(ShownNumber::salePrice(figure, figure), shown);
    }

    // An amount finer than a cent shows rounded to it, half away from zero, with no "-" before
    // a zero; one at the cent or coarser shows as sent. Zero is judged on what shows.
    void roundedToTheCent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("zeroOrNone");
        QTest::newRow("a thousandth below zero") << "-0.001"
                                                 << "0.00" << true;
        QTest::newRow("a ten-millionth") << "0.0000001"
                                         << "0.00" << true;
        QTest::newRow("half a cent") << "0.005"
                                     << "0.01" << false;
        QTest::newRow("carried through") << "9.995"
                                         << "10.00" << false;
        QTest::newRow("below zero, half up") << "-2.345"
                                             << "-2.35" << false;
        QTest::newRow("trailing zeros") << "1.500"
                                        << "1.50" << false;
        QTest::newRow("one place") << "3.2"
                                   << "3.2" << false;
        QTest::newRow("whole") << "12"
                               << "12" << false;
        QTest::newRow("zero") << "0.00"
                              << "0.00" << true;
        QTest::newRow("below zero") << "-3"
                                    << "-3" << false;
        QTest::newRow("no figure") << "1e3"
                                   << "" << true;
    }
    void roundedToTheCent() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, zeroOrNone);
        QCOMPARE(ShownNumber::plainAmount(text), shown);
        QCOMPARE(ShownNumber::amount("¥%1", text), shown.isEmpty() ? QString() : "¥" + shown);
        QCOMPARE(ShownNumber::isZeroOrNone(text), zeroOrNone);
    }

    void salePrice_data() {
        QTest::addColumn<QString>("couponprice");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("coupon") << "12.50"
                                << "15.00"
                                << "12.50";
        QTest::newRow("no coupon") << "0.00"
                                   << "15.00"
                                   << "15.00";
        QTest::newRow("zero written otherwise") << "0"
                                                << "9.9"
                                                << "9.9";
        QTest::newRow("coupon missing") << QString() << "8.00"
                                        << "8.00";
        QTest::newRow("coupon unreadable") << "abc"
                                           << "8.00"
                                           << "8.00";
        QTest::newRow("coupon negative") << "-1"
                                         << "8.00"
                                         << "8.00";
        QTest::newRow("coupon between blanks") << " 5 "
                                               << "6"
                                               << "5";
        QTest::newRow("price unreadable") << "0.00"
                                          << "NaN"
                                          << "";
        QTest::newRow("price with a mark") << "0.00" << QStringLiteral("15.00﻿") << "";
        QTest::newRow("neither") << QStringLiteral("12.5​") << ""
                                 << "";
    }
    void salePrice() {
        QFETCH(QString, couponprice);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        QCOMPARE(ShownNumber::salePrice(couponprice, price), shown);
    }

    void countsFromNumbers_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer") << QVariant(47) << "47";
        QTest::newRow("long") << QVariant(qint64(3)) << "3";
        QTest::newRow("whole double") << QVariant(12.0) << "12";
        QTest::newRow("text") << QVariant("5") << "5";
        QTest::newRow("fraction") << QVariant(1.5) << "";
        QTest::newRow("negative") << QVariant(-1) << "";
        QTest::newRow("infinite") << QVariant(qInf()) << "";
        QTest::newRow("nan") << QVariant(qQNaN()) << "";
        QTest::newRow("huge") << QVariant(1e300) << "";
        QTest::newRow("absent") << QVariant() << "";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
    }
    void countsFromNumbers() {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(ShownNumber::count("%1", value), shown);
    }
};

SF_TEST_MAIN(TestShownNumber)
#include "tst_shownnumber.moc"
