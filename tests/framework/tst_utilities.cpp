/*
 * Exercises small helpers one by one: phone number checks, a bounded list of recent entries,
 * pinyin initials, character enumeration, colour and picture functions, the app-wide look and
 * border lines on widgets. The tests pass no data to each other, though the look set by
 * UIUtil::initUI is shared by the whole process. Expected values are mostly picked at limits, such
 * as the ends of a character range, the last pixel row or the far edge of a widget.
 */
#include <QLoggingCategory>
#include <QTest>
#include <QWidget>

#include "framework/util/CustomBorder.h"
#include "framework/util/Headsound.h"
#include "framework/util/ImageUtil.h"
#include "framework/util/QueueAdditions.h"
#include "framework/util/enumrateCharater.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"
#include "widgets/Palette.h"
#include "widgets/util/UIUtil.h"

class TestUtilities : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules("default.debug=false"); }

    void mobileNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("138") << "13812345678" << true;
        QTest::newRow("120") << "12012345678" << true;
        QTest::newRow("150") << "15012345678" << true;
        QTest::newRow("153") << "15312345678" << true;
        QTest::newRow("155") << "15512345678" << true;
        QTest::newRow("159") << "15912345678" << true;
        // 154 is refused although its neighbours 153 and 155 are accepted, so the third digit
        // matters after 15.
        QTest::newRow("154") << "15412345678" << false;
        QTest::newRow("180") << "18012345678" << true;
        QTest::newRow("189") << "18912345678" << true;
        QTest::newRow("199") << "19912345678" << true;
        QTest::newRow("110") << "11012345678" << false;
        QTest::newRow("140") << "14012345678" << false;
        QTest::newRow("twelve digits") << "138123456789" << false;
        QTest::newRow("ten digits") << "1381234567" << false;
        // A comma inside a regular-expression character class is an ordinary member, so a class
        // such as [0,5] would accept this text, which has the right length of eleven.
        QTest::newRow("comma in 15x") << "15,12345678" << false;
        QTest::newRow("comma in 18x") << "18,12345678" << false;
        QTest::newRow("letter") << "1381234567a" << false;
        // These count as digits in Unicode, so a check built on QChar::isDigit would let them
        // through.
        QTest::newRow("full-width digits") << QString::fromUtf8("１３８１２３４５６７８") << false;
        // An unanchored end or a plain $ would accept this, because $ also matches before a final
        // newline.
        QTest::newRow("trailing newline") << "13812345678\n" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absent") << QString() << false;
    }

    void mobileNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(UIUtil::isValidateMobile(text), valid);
    }

    void enqueueKeepsTenWithoutRepeats() {
        QStringList list;
        enqueue(list, "a");
        QCOMPARE(list, QStringList{"a"});
        // "a" and 1 to 9 fill the list to exactly ten entries without dropping one.
        for (int i = 1; i < 10; ++i)
            enqueue(list, QString::number(i));
        QCOMPARE(list.size(), 10);
        // The repeat moves to the end and the length stays: a 1 2 3 4 6 7 8 9 5.
        enqueue(list, "5");
        QCOMPARE(list.size(), 10);
        QCOMPARE(list.last(), QString("5"));
        QCOMPARE(list.count("5"), 1);
        QCOMPARE(list.first(), QString("a"));
        // An eleventh distinct entry pushes out the oldest, "a", leaving 1 2 3 4 6 7 8 9 5 new.
        enqueue(list, "new");
        QCOMPARE(list.size(), 10);
        QVERIFY(!list.contains("a"));
        QCOMPARE(list.first(), QString("1"));
        QCOMPARE(list.last(), QString("new"));
        // A repeat of the oldest moves it to the end and drops nothing else.
        enqueue(list, "1");
        QCOMPARE(list.size(), 10);
        QCOMPARE(list.first(), QString("2"));
    }

    void pinyinAnchors() {
        // 0x4DFF and 0x9FA6 lie one step outside the covered range 0x4E00 to 0x9FA5; characters
        // outside it give '#'.
        QCOMPARE(Headsound::pinyinFirstLetter(QChar(0x4DFF)), QChar('#'));
        QCOMPARE(Headsound::pinyinFirstLetter(QChar(0x9FA6)), QChar('#'));
        QCOMPARE(Headsound::pinyinFirstLetter(QChar('a')), QChar('#'));
        // Runs of letters at both ends of the range would reveal a lookup that is shifted by even
        // one character.
        QString head, tail;
        for (char16_t c = 0x4E00; c <= 0x4E07; ++c)
            head += Headsound::pinyinFirstLetter(QChar(c));
        for (char16_t c = 0x9F9F; c <= 0x9FA5; ++c)
            tail += Headsound::pinyinFirstLetter(QChar(c));
        QCOMPARE(head, QString("ydkqsxnw"));
        QCOMPARE(tail, QString("gychjxy"));
        QMap<QChar, int> counts;
        // Goes through all 20902 characters of the range, so a gap anywhere would show up as a
        // count for '#'.
        for (char16_t c = 0x4E00; c <= 0x9FA5; ++c)
            counts[Headsound::pinyinFirstLetter(QChar(c))]++;
        QCOMPARE(counts.value('#'), 0);
        // No Mandarin syllable in pinyin begins with i, u or v, so exactly the other 23 letters
        // must occur.
        for (char l = 'a'; l <= 'z'; ++l)
            QCOMPARE(counts.contains(QChar(l)), l != 'i' && l != 'u' && l != 'v');
        // Only relative frequencies are compared, a rough check on the middle of the range that
        // the end runs do not reach.
        QVERIFY(counts.value('y') > counts.value('l'));
        QVERIFY(counts.value('z') > counts.value('l'));
        QVERIFY(counts.value('j') > counts.value('l'));
    }

    void firstLetters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("letters");
        QTest::newRow("chinese") << QString::fromUtf8("中国") << "z g";
        QTest::newRow("latin edges kept") << "AZaz"
                                          << "A Z a z";
        // Latin letters keep their case, while the digit and the dash become '#'.
        // pinyinFirstLetter gives '#' for 'a', so firstLetters has to treat Latin letters
        // separately.
        QTest::newRow("mixed") << QString::fromUtf8("翠Bx1-") << "c B x # #";
        QTest::newRow("empty") << ""
                               << "";
    }

    void firstLetters() {
        QFETCH(QString, text);
        QFETCH(QString, letters);
        QCOMPARE(Headsound::firstLetters(text), letters);
        // Both further results are derived from the same row: "c B x # #" gives "c" here and
        // "cBx##" below. For an empty text both are empty.
        QCOMPARE(Headsound::firstLetter(text), letters.section(' ', 0, 0));
        // QString::remove edits in place, so it works on a copy of the expected text.
        QCOMPARE(Headsound::firstLetterUsingSeperate("", text), QString(letters).remove(' '));
    }

    void enumerationStopsAfterTheStoppingCall() {
        QString seen;
        // The flag takes effect after the call that sets it, so 'c' itself is still seen and 'd'
        // is not.
        enumerateCharaterUsingBlock("abcdef", [&](QChar c, bool *stop) {
            seen += c;
            if (c == 'c')
                *stop = true;
        });
        QCOMPARE(seen, QString("abc"));
    }

    void colourMatrixGreysAndClamps() {
        QImage src(2, 1, QImage::Format_ARGB32);
        src.setPixelColor(0, 0, QColor(100, 200, 50));
        src.setPixelColor(1, 0, QColor(255, 255, 255));
        // Four rows of five for red, green, blue and alpha: four weights, then an offset on the 0
        // to 255 scale. The first three rows are equal, which makes the result grey.
        const std::array<float, 20> grey{0.2f, 0.5f, 0.1f, 0, 40.8f, 0.2f, 0.5f, 0.1f, 0, 40.8f,
                                         0.2f, 0.5f, 0.1f, 0, 40.8f, 0,    0,    0,    1, 0};
        const QImage out = ImageUtil::imageWithImage(src, grey);
        QCOMPARE(out.size(), src.size());
        // The result is opaque although the source format has an alpha channel.
        QVERIFY(!out.hasAlphaChannel());
        // 0.2*100 + 0.5*200 + 0.1*50 + 40.8 = 165.8 -> 165
        QCOMPARE(out.pixelColor(0, 0), QColor(165, 165, 165));
        // 0.8*255 + 40.8 = 244.8 -> 244
        QCOMPARE(out.pixelColor(1, 0), QColor(244, 244, 244));
        // Red becomes 2*100 = 200, green -1*200 = -200 is held at 0, and blue stays 50.
        const std::array<float, 20> boost{2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        QCOMPARE(ImageUtil::imageWithImage(src, boost).pixelColor(0, 0), QColor(200, 0, 50));
        QVERIFY(ImageUtil::imageWithImage(QImage(), grey).isNull());
        // Components are read premultiplied: half-transparent white reads as 128.
        QImage half(1, 1, QImage::Format_ARGB32);
        half.setPixelColor(0, 0, QColor(255, 255, 255, 128));
        // With weights of one the premultiplied 128 passes straight through. It is not divided by
        // the alpha again, so white comes out as an opaque mid grey.
        const std::array<float, 20> identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        QCOMPARE(ImageUtil::imageWithImage(half, identity).pixelColor(0, 0), QColor(128, 128, 128));
    }

    void pictureHelpers() {
        const QImage filled = UIUtil::imageWithColor(QColor(255, 136, 102), QSizeF(3, 2));
        QCOMPARE(filled.size(), QSize(3, 2));
        QCOMPARE(filled.pixelColor(2, 1), QColor(255, 136, 102));
        QImage wide(200, 50, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        // Fitting the whole 200x50 picture inside the square would give only 80x20. Red on the
        // bottom row shows that the height is filled, not left blank as around a centred fit.
        const QImage thumb = UIUtil::OriginImage(wide, QSizeF(80, 80));
        QCOMPARE(thumb.size(), QSize(80, 80));
        QCOMPARE(thumb.pixelColor(40, 79), QColor(Qt::red));
        // A null picture still yields an image of the requested size, so callers can rely on the
        // dimensions.
        QCOMPARE(UIUtil::OriginImage(QImage(), QSizeF(80, 80)).size(), QSize(80, 80));
    }

    void appWideLook() {
        // Changes process-wide appearance values and nothing here puts them back, so tests that
        // run later see this look.
        UIUtil::initUI();
        QCOMPARE(NavigationBar::appearance().barTintColor, Palette::orange);
        QCOMPARE(NavigationBar::appearance().titleColor, QColor(Qt::white));
        QVERIFY(NavigationBar::appearance().titleFont.bold());
        QCOMPARE(NavigationBar::appearance().titleFont.pixelSize(), 18);
        QCOMPARE(NavigationBar::appearance().itemFont.pixelSize(), 13);
        QCOMPARE(NavigationBar::appearance().backButtonCapInsets, QMargins(30, 0, 0, 0));
        QCOMPARE(TabBar::appearance().barTintColor, Palette::tabBar);
        QCOMPARE(TabBar::appearance().selectedTitleColor, Palette::orange);
        QCOMPARE(TabBar::appearance().titleColor, QColor(124, 124, 124));
    }

    void screenInFrontIsTheWindowsRoot() {
        // Without a key window the first half is true and the root is not looked up, so this holds
        // whether or not one exists beforehand.
        QVERIFY(!Window::keyWindow() ||
                UIUtil::curViewController() == Window::keyWindow()->rootViewController());
        Window window;
        ViewController root;
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
        QCOMPARE(UIUtil::curViewController(), &root);
    }

    // An edge's line follows the view's size, as the view is laid out again for its window.
    void edgeBordersFollowTheView() {
        QWidget view;
        view.resize(320, 40);
        view.show();
        CustomBorder::addAllBorder(&view);
        // The resize comes after the lines were added, so they have to move with the view.
        view.resize(414, 60);
        // At 414x60 a line one pixel thick sits at y = 60 - 1 = 59 along the bottom and at x = 414
        // - 1 = 413 along the right.
        const QList<QPair<const char *, QRect>> edges{{"kclayerTopBorderKey", QRect(0, 0, 414, 1)},
                                                      {"kclayerBottomBorderKey", QRect(0, 59, 414, 1)},
                                                      {"kclayerLeftBorderKey", QRect(0, 0, 1, 60)},
                                                      {"kclayerRightBorderKey", QRect(413, 0, 1, 60)}};
        for (const auto &[key, frame] : edges)
            QCOMPARE(CustomBorder::borderLine(&view, key)->geometry(), frame);
    }

    void bordersOncePerSide() {
        QWidget view;
        view.resize(100, 40);
        CustomBorder::addBottomBorderWithBorderWidth(&view, 2, Qt::red);
        // A second border on the same side is ignored: the first stays red and 2 high, at y = 40 -
        // 2 = 38. Changing a border therefore means removing it first.
        CustomBorder::addBottomBorderWithBorderWidth(&view, 4, Qt::blue);
        QWidget *bottom = CustomBorder::borderLine(&view, "kclayerBottomBorderKey");
        QVERIFY(bottom);
        QCOMPARE(bottom->property("borderColor").value<QColor>(), QColor(Qt::red));
        QCOMPARE(bottom->geometry(), QRect(0, 38, 100, 2));
        CustomBorder::removeBottomBorder(&view);
        QVERIFY(!CustomBorder::borderLine(&view, "kclayerBottomBorderKey"));
        CustomBorder::addBottomBorderWithBorderWidth(&view, 4, Qt::blue);
        QCOMPARE(CustomBorder::borderLine(&view, "kclayerBottomBorderKey")
                     ->property("borderColor")
                     .value<QColor>(),
                 QColor(Qt::blue));

        // The bottom already has its blue line, so only the other three sides are checked for the
        // default colour.
        CustomBorder::addAllBorder(&view);
        for (const char *key : {"kclayerTopBorderKey", "kclayerLeftBorderKey", "kclayerRightBorderKey"})
            QCOMPARE(CustomBorder::borderLine(&view, key)->property("borderColor").value<QColor>(),
                     Palette::border);
        QCOMPARE(CustomBorder::borderLine(&view, "kclayerRightBorderKey")->geometry(), QRect(99, 0, 1, 40));
        CustomBorder::removeAllBorder(&view);
        // A whole-edge border follows the view's size.
        QWidget other;
        other.resize(50, 20);
        other.show();
        CustomBorder::addBorder(&other, 1, 4);
        // The whole border is one child widget covering its parent, not four separate lines.
        QCOMPARE(other.children().size(), 1);
        auto *frame = qobject_cast<QWidget *>(other.children().first());
        QCOMPARE(frame->geometry(), QRect(0, 0, 50, 20));
        other.resize(70, 30);
        QCOMPARE(frame->geometry(), QRect(0, 0, 70, 30));
        CustomBorder::addNewAllBorder(&other);
        // Still one child: the new border does not pile up on the earlier one.
        QCOMPARE(other.children().size(), 1);
        for (const char *key : {"kclayerTopBorderKey", "kclayerBottomBorderKey", "kclayerLeftBorderKey",
                                "kclayerRightBorderKey"})
            QVERIFY(!CustomBorder::borderLine(&view, key));
    }
};

SF_TEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
