/*
 * Checks how figures sent as text end up on the income header and how card numbers are masked. The
 * table tests call the static functions of CardNumberMask and IncomeHead directly; the others pass
 * an Income record to loadInfo() and read the labels. One test replaces Qt's animation clock with
 * SteppedClock to look at single frames of the count-up, and another sets the animation scale to 0
 * to get the end result without frames.
 */
#include <QAnimationDriver>
#include <QLabel>
#include <QTest>

#include "framework/Model.h"
#include "money/CardNumberMask.h"
#include "money/Income.h"
#include "money/IncomeHead.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewAnimation.h"
#include "support/TestMain.h"

// Qt's animation clock moved by hand, so a count's frames can be read one by one.
class SteppedClock : public QAnimationDriver {
public:
    // Milliseconds on this clock. Time passes through step() alone, so the frames do not depend on
    // the speed of the machine.
    qint64 now = 0;
    qint64 elapsed() const override { return now; }
    void step(int ms) {
        // A just-started animation joins the clock on the next turn of the event loop.
        QCoreApplication::processEvents();
        // The time must change before advance(), because the animations then read it through
        // elapsed().
        now += ms;
        advance();
    }
};

// The income header's figures and count-up, and the card-number masks every money screen uses.
class TestIncomeHead : public QObject {
    Q_OBJECT

    static Income *income(const QString &balance, QObject *parent) {
        // Total and card count are fixed and the balance varies, as the count-up depends on the
        // balance. The record is created under the given parent, which the tests let go out of
        // scope at their end.
        auto *record = Model::create<Income>(parent);
        record->setBalance(balance);
        record->setTotalcom("3210.98");
        record->setBankcount("2");
        return record;
    }

private slots:
    // The scale is global state; a test that set it to 0 would otherwise switch off the frames for
    // the tests after it.
    void cleanup() { Animation::setScale(1); }

    // All three masks work on the last four characters, whether digits or not. Texts of up to four
    // characters are shown whole, and stars() puts a fixed six asterisks before longer ones, so
    // the length does not show: "12345" becomes "******2345".
    void masks_data() {
        QTest::addColumn<QString>("cardno");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("stars");
        QTest::addColumn<QString>("lastFour");
        QTest::newRow("16 digits") << "6225880212345678"
                                   << "尾号5678"
                                   << "******5678"
                                   << "5678";
        QTest::newRow("4 digits") << "1234"
                                  << "尾号1234"
                                  << "1234"
                                  << "1234";
        QTest::newRow("5 digits") << "12345"
                                  << "尾号2345"
                                  << "******2345"
                                  << "2345";
        // Nine characters with an @ is the shortest text here for which tail() gives the first two
        // characters, "**@**" and the last four. The next row, with eight, still gets the prefix
        // and the last four.
        QTest::newRow("@ of 9") << "ab@cd.com"
                                << "ab**@**.com"
                                << "******.com"
                                << ".com";
        QTest::newRow("@ of 8") << "a@bc.com"
                                << "尾号.com"
                                << "******.com"
                                << ".com";
        QTest::newRow("@ of 3") << "a@b"
                                << "尾号a@b"
                                << "a@b"
                                << "a@b";
        QTest::newRow("long @") << "xiaodian2026@example.com"
                                << "xi**@**.com"
                                << "******.com"
                                << ".com";
        QTest::newRow("empty") << ""
                               << "尾号"
                               << ""
                               << "";
    }
    void masks() {
        QFETCH(QString, cardno);
        QTEST(CardNumberMask::tail(cardno), "tail");
        QTEST(CardNumberMask::stars(cardno), "stars");
        QTEST(CardNumberMask::lastFour(cardno), "lastFour");
    }

    // Fewer than two decimals are filled up with zeros, more are kept without rounding, and text
    // that is no plain amount gives an empty string.
    void lastFrameIsTheServersAmount_data() {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("last");
        QTest::newRow("one place") << "12.5"
                                   << "12.50";
        QTest::newRow("two places") << "1234.56"
                                    << "1234.56";
        QTest::newRow("whole") << "7"
                               << "7.00";
        // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so a detour
        // through float would change the text.
        QTest::newRow("past float") << "16777217.1"
                                    << "16777217.10";
        QTest::newRow("three places kept") << "0.125"
                                           << "0.125";
        // A decimal point must be followed by a digit; "3." is refused, not read as 3.
        QTest::newRow("trailing point") << "3."
                                        << "";
        // A minus sign is allowed in front of a real amount, whereas the "-0" row below yields
        // nothing.
        QTest::newRow("negative") << "-5"
                                  << "-5.00";
        QTest::newRow("not a number") << "abc"
                                      << "";
        QTest::newRow("exponent") << "1e3"
                                  << "";
        QTest::newRow("plus") << "+5"
                              << "";
        QTest::newRow("negative zero") << "-0"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void lastFrameIsTheServersAmount() {
        QFETCH(QString, balance);
        QTEST(IncomeHead::lastFrameText(balance), "last");
    }

    void loadInfoFillsTheTextsAndCountsUp() {
        // Declared before the header and therefore destroyed after it, so the records outlive the
        // labels filled from them.
        QObject owner;
        Animation::setScale(1);
        SteppedClock clock;
        // Installed before loadInfo(), so that the count started there runs on this clock from its
        // first frame.
        clock.install();
        IncomeHead head;
        QStringList frames;
        head.loadInfo(income("1234.56", &owner));
        QCOMPARE(head.lbTotal->text(), QString("3210.98"));
        QCOMPARE(head.lbBankNum->text(), QString("(已绑定2张)"));
        QCOMPARE(head.lbIncome->textFormat(), Qt::PlainText);
        QVERIFY(ViewAnimation::isAnimatingNumber(head.lbIncome, "numberLabelAnimation"));
        // Six steps of 100 ms must be enough to finish the count: 600 ms after the start the
        // animation is gone and the label shows the exact amount.
        for (int i = 0; i < 6; ++i) {
            clock.step(100);
            frames << head.lbIncome->text();
        }
        QVERIFY(!ViewAnimation::isAnimatingNumber(head.lbIncome, "numberLabelAnimation"));
        QCOMPARE(frames.last(), QString("1234.56"));
        // Neighbouring frames may be equal but must not fall. The last frame, index 5, is left out
        // because it has already been compared exactly.
        for (int i = 1; i < 5; ++i)
            QVERIFY2(frames.at(i - 1).toDouble() <= frames.at(i).toDouble(), qPrintable(frames.join(' ')));
        // Rules out a count that jumps to its end in the first frame.
        QVERIFY(frames.first().toDouble() < 1234.56);

        // A second reply while counting starts again from zero.
        head.loadInfo(income("99.9", &owner));
        clock.step(100);
        const double early = head.lbIncome->text().toDouble();
        QVERIFY(early < 99.9);
        head.loadInfo(income("50", &owner));
        // The new count writes its zero at once, before the clock moves. Had the count towards
        // 99.9 gone on, it would disturb the 50.00 expected 600 ms later.
        QCOMPARE(head.lbIncome->text(), QString("0.00"));
        clock.step(600);
        QCOMPARE(head.lbIncome->text(), QString("50.00"));
        clock.uninstall();
    }

    // Figures that are no plain amounts (or whole count) are not shown as they came.
    void figuresThatAreNotPlainShowNothing_data() {
        // The three figures of a row are malformed together, but the test checks each label on its
        // own.
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("totalcom");
        QTest::addColumn<QString>("bankcount");
        QTest::newRow("words") << "待结算"
                               << "NaN"
                               << "-0.01";
        // As doubles the first would collapse to 0 and the second would become infinity; "1e3"
        // would be a valid 1000, yet it is no plain count.
        QTest::newRow("exponents") << "1e-400"
                                   << "1e309"
                                   << "1e3";
        QTest::newRow("signs") << "+5"
                               << "-0"
                               << "+2";
        QTest::newRow("hex and infinity") << "0x1F"
                                          << "inf"
                                          << "0x2";
    }
    // Besides the empty labels, no count may be started, since a running count would write numbers
    // such as 0.00 into the income label.
    void figuresThatAreNotPlainShowNothing() {
        QFETCH(QString, balance);
        QFETCH(QString, totalcom);
        QFETCH(QString, bankcount);
        QObject owner;
        IncomeHead head;
        Income *record = income(balance, &owner);
        record->setTotalcom(totalcom);
        record->setBankcount(bankcount);
        head.loadInfo(record);
        QCOMPARE(head.lbIncome->text(), QString());
        QVERIFY(!ViewAnimation::isAnimatingNumber(head.lbIncome, "numberLabelAnimation"));
        QCOMPARE(head.lbTotal->text(), QString());
        QCOMPARE(head.lbBankNum->text(), QString());
    }

    // The label is read straight after loadInfo(), with no clock step and no turn of the event
    // loop, so the final text must be set within the call.
    void atScaleZeroTheLastFrameComesAtOnce() {
        QObject owner;
        Animation::setScale(0);
        IncomeHead head;
        head.loadInfo(income("12.5", &owner));
        QCOMPARE(head.lbIncome->text(), QString("12.50"));
    }
};

SF_TEST_MAIN(TestIncomeHead)
#include "tst_income_head.moc"
