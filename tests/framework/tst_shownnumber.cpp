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
        QTest::newRow("integer") << "12" << true << true;
        QTest::newRow("zero") << "0" << true << true;
        QTest::newRow("two places") << "8.88" << true << false;
        QTest::newRow("zero two places") << "0.00" << true << false;
        QTest::newRow("negative") << "-0.01" << true << false;
        QTest::newRow("negative integer") << "-3" << true << false;
        QTest::newRow("blanks around") << " 5.5 " << true << false;
        QTest::newRow("eight places") << "0.00000001" << true << false;
        QTest::newRow("fifteen digits") << "123456789012345" << true << false;
        QTest::newRow("nine digits") << "123456789" << true << true;
        QTest::newRow("negative zero") << "-0" << false << false;
        QTest::newRow("negative zero places") << "-0.00" << false << false;
        QTest::newRow("plus") << "+5" << false << false;
        QTest::newRow("exponent") << "1e309" << false << false;
        QTest::newRow("tiny exponent") << "1e-400" << false << false;
        QTest::newRow("NaN") << "NaN" << false << false;
        QTest::newRow("inf") << "inf" << false << false;
        QTest::newRow("hex") << "0x1F" << false << false;
        QTest::newRow("leading zero") << "007" << false << false;
        QTest::newRow("leading dot") << ".5" << false << false;
        QTest::newRow("trailing dot") << "5." << false << false;
        QTest::newRow("float artefact") << "0.30000000000000004" << false << false;
        QTest::newRow("sixteen digits") << "1234567890123456" << false << false;
        QTest::newRow("ten digit count") << "1234567890" << true << false;
        QTest::newRow("comma") << "1,000" << false << false;
        QTest::newRow("blank inside") << "1 000" << false << false;
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << false;
        QTest::newRow("byte order mark before") << QStringLiteral("\ufeff12") << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("absent") << QString() << false << false;
    }
    void amountsAndCounts() {
        QFETCH(QString, text);
        QFETCH(bool, amount);
        QFETCH(bool, count);
        QCOMPARE(ShownNumber::isAmount(text), amount);
        QCOMPARE(ShownNumber::isCount(text), count);
        QCOMPARE(ShownNumber::amount("¥%1", text, "不详"), amount ? "¥" + text.trimmed() : "不详");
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
