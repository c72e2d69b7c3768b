/*
 * Checks how the button widgets look and react: background and title colours through press,
 * release, disabling and locking, the fade during a touch, fixed borders and corners, and where
 * EzMiButton puts its picture and title. Table-driven tests read their rows from the matching
 * _data slot, and make() turns the class name in a colour row into a button. Touches are split
 * into mousePress and mouseRelease so that the state in between can be read. Pictures from
 * renderArtifact are for a person to look at; only the SortButton check reads a pixel back from
 * one.
 */
#include <QSignalSpy>
#include <QTest>

#include "support/TestMain.h"
#include "widgets/EzMiButton.h"
#include "widgets/EzUILabel.h"
#include "widgets/FGButton.h"
#include "widgets/ImageButton.h"
#include "widgets/NRButton.h"
#include "widgets/OpenButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"
#include "widgets/RLoginButton.h"
#include "widgets/RRegButton.h"
#include "widgets/RoundButton.h"
#include "widgets/SortButton.h"
#include "widgets/WidgetRender.h"

namespace {
QColor grey(int n, int alpha = 255) {
    return QColor(n, n, n, alpha);
}

// Builds the button for the "cls" column, owned by parent. An unlisted name gives null, which
// colourStates() does not test for, so a new class in the table needs a branch here as well.
StyledButton *make(const QString &cls, CreatedFrom from, QWidget *parent) {
    const QRect frame(10, 10, 120, 40);
    if (cls == "RRegButton")
        return new RRegButton(from, frame, parent);
    if (cls == "RButton")
        return new RButton(from, frame, parent);
    if (cls == "RButton1")
        return new RButton1(from, frame, parent);
    if (cls == "RLoginButton")
        return new RLoginButton(from, frame, parent);
    return nullptr;
}
} // namespace

class TestButtons : public QObject {
    Q_OBJECT
private slots:
    // Background and title colour at rest, while the finger is down and after it lifts.
    void colourStates_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("fromCode");
        QTest::addColumn<QColor>("setByCode");
        QTest::addColumn<QColor>("rest");
        QTest::addColumn<QColor>("touched");
        QTest::addColumn<QColor>("after");
        QTest::addColumn<QColor>("titleRest");
        QTest::addColumn<QColor>("titleTouched");
        // An invalid colour. As setByCode it means that the test sets no background; as rest or
        // after it is a real expectation, that the button has no background colour.
        const QColor none;
        const QColor paleWhite(255, 255, 255, 128);
        QTest::newRow("RRegButton") << "RRegButton" << false << none << QColor(Qt::white) << paleWhite
                                    << QColor(Qt::white) << Palette::secondaryText << Palette::secondaryText;
        // The one row whose colour after the touch differs from its colour at rest without any
        // restyling: Palette::border before, white from the first release on.
        QTest::newRow("RButton rests on white once touched")
            << "RButton" << false << none << Palette::border << paleWhite << QColor(Qt::white) << grey(107)
            << QColor(Qt::white);
        QTest::newRow("RButton1") << "RButton1" << false << none << Palette::orange << Palette::orangeFaded
                                  << Palette::orange << QColor(Qt::white) << grey(107);
        QTest::newRow("RLoginButton")
            << "RLoginButton" << false << none << Palette::orange << Palette::orangeFaded << Palette::orange
            << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("RLoginButton in code looks the same")
            << "RLoginButton" << true << none << Palette::orange << Palette::orangeFaded << Palette::orange
            << QColor(Qt::white) << QColor(Qt::white);
        // Made in code, a button comes back to the colour its screen gave it.
        QTest::newRow("RLoginButton in code, restyled")
            << "RLoginButton" << true << QColor(Qt::red) << QColor(Qt::red) << Palette::orangeFaded
            << QColor(Qt::red) << QColor(Qt::white) << QColor(Qt::white);
        // The empty title colours make the test skip both title checks for this row.
        QTest::newRow("RButton in code, restyled")
            << "RButton" << true << QColor(Qt::blue) << QColor(Qt::blue) << paleWhite << QColor(Qt::blue)
            << QColor() << QColor();
        // With no colour given, the button goes from an invalid background to the faded orange and
        // must return to the invalid one, not to plain orange.
        QTest::newRow("RButton1 in code, plain")
            << "RButton1" << true << none << none << Palette::orangeFaded << none << QColor() << QColor();
    }
    void colourStates() {
        QFETCH(QString, cls);
        QFETCH(bool, fromCode);
        QFETCH(QColor, setByCode);
        QFETCH(QColor, rest);
        QFETCH(QColor, touched);
        QFETCH(QColor, after);
        QFETCH(QColor, titleRest);
        QFETCH(QColor, titleTouched);
        QWidget screen;
        screen.resize(140, 60);
        StyledButton *b = make(cls, fromCode ? CreatedFrom::Code : CreatedFrom::InterfaceFile, &screen);
        b->setText("下一步");
        // Set before the first touch, so that the release has this colour to come back to.
        if (setByCode.isValid())
            b->setBackgroundColor(setByCode);
        screen.show();
        QSignalSpy clicks(b, &QAbstractButton::clicked);

        // Background colours are compared in every row, even when the expected one is invalid;
        // title colours only where the row gives a valid one.
        QCOMPARE(b->backgroundColor(), rest);
        if (titleRest.isValid())
            QCOMPARE(b->currentTitleColor(), titleRest);
        QTest::mousePress(b, Qt::LeftButton);
        QCOMPARE(b->backgroundColor(), touched);
        if (titleTouched.isValid())
            QCOMPARE(b->currentTitleColor(), titleTouched);
        // Each class has a single row that is not made in code, so the three RLoginButton rows do
        // not overwrite one another's picture.
        if (!fromCode)
            renderArtifact(&screen, cls + "_touched");
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(b->backgroundColor(), after);
        QCOMPARE(clicks.count(), 1);
        if (!fromCode)
            renderArtifact(&screen, cls);
    }

    // Enabling and disabling must change the colours at once, without a touch. RButton1 and
    // RLoginButton have different disabled greys, 239 and 128.
    void disabledLooks() {
        RButton1 r1;
        r1.setText("确定");
        r1.setEnabled(false);
        QCOMPARE(r1.backgroundColor(), grey(239));
        QCOMPARE(r1.currentTitleColor(), grey(141));
        r1.resize(120, 40);
        renderArtifact(&r1, "RButton1_disabled");
        r1.setEnabled(true);
        QCOMPARE(r1.backgroundColor(), Palette::orange);

        // The screen locks the button from its action: the touch ends on the disabled grey.
        RLoginButton login;
        login.resize(120, 40);
        login.show();
        // The release emits clicked, which sets the lock; isLockChanged then disables the button,
        // all inside mouseClick. A button that put its orange back after that handler would fail
        // the grey check below.
        connect(&login, &QAbstractButton::clicked, &login, [&] { login.setIsLock(true); });
        connect(&login, &RLoginButton::isLockChanged, &login, [&](bool lock) { login.setEnabled(!lock); });
        QTest::mouseClick(&login, Qt::LeftButton);
        QVERIFY(login.isLock());
        QCOMPARE(login.backgroundColor(), grey(128));
        // Unlocking runs the same connection the other way: isLockChanged(false) enables the
        // button again, and its orange returns.
        login.setIsLock(false);
        QCOMPARE(login.backgroundColor(), Palette::orange);
    }

    void fadingButtonsComeBack_data() {
        QTest::addColumn<bool>("fg");
        QTest::newRow("ImageButton") << false;
        QTest::newRow("FGButton") << true;
    }
    void fadingButtonsComeBack() {
        QFETCH(bool, fg);
        QWidget screen;
        // The cast gives both branches of the conditional a common type, StyledButton *.
        StyledButton *b = fg ? static_cast<StyledButton *>(new FGButton(QRect(0, 0, 100, 32), &screen))
                             : new ImageButton(QRect(0, 0, 100, 32), &screen);
        b->setText(fg ? "领取" : "");
        b->setBackgroundColor(Palette::orange);
        b->setIcon(QIcon(":/images/widgets/select.png"));
        b->setIconSize({24, 24});
        screen.resize(100, 32);
        screen.show();
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        // The second round starts from a button that was already touched, so a fade that works
        // only once, or does not fully recover, is caught.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(b->alpha(), 1.0);
            QTest::mousePress(b, Qt::LeftButton);
            QCOMPARE(b->alpha(), 0.5);
            if (round == 0)
                renderArtifact(&screen, QString(fg ? "FGButton" : "ImageButton") + "_touched");
            QTest::mouseRelease(b, Qt::LeftButton);
            QCOMPARE(b->alpha(), 1.0);
        }
        // Counted before the interrupted touch below, so only the two full rounds are in it.
        QCOMPARE(clicks.count(), 2);
        // A touch cut short (the button goes away under the finger) also comes back.
        QTest::mousePress(b, Qt::LeftButton);
        // No release is sent: hiding alone has to end the touch and bring alpha back from 0.5 to
        // 1.
        b->hide();
        QCOMPARE(b->alpha(), 1.0);
    }

    void fixedLooks() {
        FGButton fg;
        QCOMPARE(fg.look().cornerRadius, 16.0);
        NRButton nr;
        QCOMPARE(nr.look().borderWidth, 0.0);
        OpenButton open;
        QCOMPARE(open.look().borderColor, QColor(Qt::white));
        QCOMPARE(open.look().borderWidth, 1.0);
        QCOMPARE(open.titleColor(StyledButton::Highlighted), QColor(0, 0, 255));
        RoundButton round(CreatedFrom::InterfaceFile, QRect(0, 0, 80, 30));
        // The radius is half of the 30 the button was made with. Had it followed the resize to 50,
        // it would be 25.
        round.resize(80, 50);
        QCOMPARE(round.look().cornerRadius, 15.0); // of its first height
        // The same frame without CreatedFrom::InterfaceFile leaves the corners square.
        QCOMPARE(RoundButton(QRect(0, 0, 80, 30)).look().cornerRadius, 0.0);

        SortButton sort;
        sort.setText("销量");
        sort.resize(80, 30);
        // Needed before setChecked(), which Qt ignores on a button that is not checkable.
        sort.setCheckable(true);
        QCOMPARE(sort.currentTitleColor(), grey(137));
        QCOMPARE(sort.backgroundImage(StyledButton::Normal).pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(sort.backgroundImage(StyledButton::Highlighted).pixelColor(0, 0), grey(137));
        sort.setChecked(true);
        QCOMPARE(sort.currentState(), StyledButton::Selected);
        QCOMPARE(sort.currentTitleColor(), QColor(Qt::white));
        const QImage shot = renderArtifact(&sort, "SortButton_selected");
        // The picture is drawn at twice the size, so pixel (4, 4) is the point (2, 2) of the
        // button, near the corner and away from the title. The selected look shows the same grey
        // as the highlighted background image.
        QCOMPARE(shot.pixelColor(4, 4), grey(137));

        QWidget dark;
        dark.resize(200, 50);
        auto *o = new OpenButton(&dark);
        o->setGeometry(10, 10, 80, 30);
        o->setText("开店");
        auto *r = new RoundButton(CreatedFrom::InterfaceFile, QRect(100, 10, 80, 30), &dark);
        r->setText("分享");
        r->setTitleColor(Qt::white, StyledButton::Normal);
        // Nothing is compared here. The coloured ground makes the white border and title visible,
        // and it shows through because renderArtifact draws the children without the parent's own
        // background.
        renderArtifact(&dark, "OpenButton_RoundButton", QColor(255, 136, 102));
    }

    // A 200 x 60 button, a 20 x 24 picture, a title measured 30 x 17, 6 points of spacing.
    void ezMiButtonLayout_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("image");
        QTest::addColumn<QRect>("label");
        // The title ends 6 from the right edge: 200 - 6 - 30 = 164. The picture stands two
        // spacings before it: 164 - 12 - 20 = 132. Both are 24 high and centred: (60 - 24) / 2 =
        // 18.
        QTest::newRow("0: picture then title, at the right")
            << 0 << QRect(132, 18, 20, 24) << QRect(164, 18, 30, 24);
        // Here a single spacing separates the two: the title covers 6 to 36, so the picture starts
        // at 42.
        QTest::newRow("1: title then picture, at the left")
            << 1 << QRect(42, 18, 20, 24) << QRect(6, 18, 30, 24);
        // The picture ends at 26, the title starts at 32 and takes the remaining 200 - 32 = 168,
        // with no margin at the right.
        QTest::newRow("2: picture at the left, title fills")
            << 2 << QRect(6, 18, 20, 24) << QRect(32, 18, 168, 24);
        QTest::newRow("3: picture at the right, title fills")
            << 3 << QRect(174, 18, 20, 24) << QRect(0, 18, 168, 24);
        // Both parts take the title's width and are centred by it, (200 - 30) / 2 = 85, so the
        // picture's view widens from 20 to 30. The title starts at 24 + 6 = 30.
        QTest::newRow("4: picture over title") << 4 << QRect(85, 0, 30, 24) << QRect(85, 30, 30, 17);
        QTest::newRow("5: title over picture") << 5 << QRect(85, 23, 30, 24) << QRect(85, 0, 30, 17);
        QTest::newRow("unknown: left as they were") << 6 << QRect(0, 0, 20, 24) << QRect(0, 0, 30, 17);
    }
    void ezMiButtonLayout() {
        QFETCH(int, position);
        EzMiButton b(QRect(0, 0, 200, 60));
        // The constructor with a frame starts at position 2 and spacing 5; the one without
        // arguments, tested below, starts both at 0.
        QCOMPARE(b.miPosition(), 2);
        QCOMPARE(b.spaceing(), 5u);
        b.setMiPosition(position);
        b.setSpaceing(6);
        b.setTitle("分享", 14);
        QVERIFY(!b.miTextLabel()->size().isEmpty());    // measured from its text
        QCOMPARE(b.miTextLabel()->pos(), QPoint(0, 0)); // alone: no placement
        // The measure depends on the machine's fonts: the title gets a known one.
        b.miTextLabel()->setGeometry(0, 0, 30, 17);
        QImage picture(20, 24, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // Comes after the title has its known size, because setting the picture is what places
        // both parts.
        b.setImage(picture);
        QTEST(b.miImageView()->geometry(), "image");
        QTEST(b.miTextLabel()->geometry(), "label");
        if (position == 2 || position == 4) {
            b.setBackgroundColor(Palette::orange);
            renderArtifact(&b, QString("EzMiButton_%1").arg(position));
        }
    }

    void ezMiButtonFromLayoutDescription() {
        EzMiButton b;
        QCOMPARE(b.miPosition(), 0);
        QCOMPARE(b.spaceing(), 0u);
        // Left unfilled, since only its size matters here. Without a title the picture stays at
        // the origin in its own size, although position 0 would otherwise move it to the right.
        QImage picture(10, 10, QImage::Format_ARGB32);
        b.setImage(picture);
        QCOMPARE(b.miImageView()->geometry(), QRect(0, 0, 10, 10));
    }
};

// Started without a function name, the program runs each test slot in its own forked process, so
// no slot can rely on what another one left behind.
SF_TEST_MAIN(TestButtons)
#include "tst_buttons.moc"
