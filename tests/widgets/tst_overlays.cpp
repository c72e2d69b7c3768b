/*
 * Exercises what the app lays over a window: the HUD, one-button alerts, tip pictures and the
 * action sheet. Each test gets a fresh window with a plain screen under it from init(), and
 * cleanup() takes down whatever is still showing. Animations are scaled to zero and timers run on
 * a hand-moved clock, so end states and timeouts are checked without waiting. Besides reading
 * properties, several tests grab the window and examine its pixels, for words in a tip, for page
 * text showing through, or for the sheet's white panel.
 */
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "framework/FeatureContract.h"
#include "platform/Observe.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TipKeys.h"
#include "widgets/ActionContent.h"
#include "widgets/ActionView.h"
#include "widgets/HUD.h"
#include "widgets/LoadingView.h"
#include "widgets/TipsView.h"

// What error: reads: a failed call's code and text.
class Failure : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant errorcode MEMBER errorcode)
    Q_PROPERTY(QString msg MEMBER msg)
public:
    // A QVariant, so that a test can pass the code as a number, as text or not at all.
    QVariant errorcode;
    QString msg;
};

// A sheet content with three buttons, tags 1 to 3, like the picture-source sheet.
class ThreeButtonContent : public ActionContent {
    Q_OBJECT
public:
    ThreeButtonContent() {
        resize(375, 200);
        // A QWidget subclass does not paint a stylesheet background without this attribute; the
        // content would stay clear and be no different from ClearContent.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet("ThreeButtonContent { background: white; }");
        const QStringList titles{"从相册选择", "拍            照", "取        消"};
        for (int i = 0; i < titles.size(); ++i) {
            auto *b = new QPushButton(titles.at(i), this);
            // The buttons start at y 15, 75 and 135 and are 48 high, which leaves gaps of 12
            // between them. sheetHasItsPanel() reads pixels in those gaps.
            b->setGeometry(20, 15 + i * 60, 335, 48);
            addActionButton(b, i + 1);
            buttons << b;
        }
    }
    QList<QPushButton *> buttons;
};

// A sheet content as the app's are: buttons and a text on a clear background of its own.
class ClearContent : public ActionContent {
    Q_OBJECT
public:
    // No background is set, so any white seen behind these children has to come from the sheet.
    // The cancel button has tag 3, like the one in ThreeButtonContent.
    ClearContent() {
        resize(375, 194);
        auto *label = new QLabel("内置封面", this);
        label->setGeometry(20, 16, 335, 44);
        auto *cancel = new QPushButton("取        消", this);
        cancel->setGeometry(20, 134, 335, 44);
        addActionButton(cancel, 3);
    }
};

// Notes each dismissal as "cancel:index". The index is read from the sheet during the call, so the
// entry also shows that it was already set by then: "0:3" for the third button, "1:" for a cancel
// with no index.
class SheetDelegate : public QObject, public ActionViewDelegate {
    Q_OBJECT
public:
    void dismissActionView(ActionView *sheet, bool cancel) override {
        heard << QString("%1:%2").arg(cancel).arg(sheet->clickIndex().toString());
    }
    QStringList heard;
};

class TestOverlays : public QObject {
    Q_OBJECT
    // The light marks of a glyph's size (5 to 30 points either way) drawn on the dark of an
    // overlay, outside `left`: a written word makes several, a frame, a line or an arrow next
    // to none.
    static int glyphMarks(const QImage &shot, const QRect &left) {
        // Collects connected light areas by flood fill, and counts those whose bounding box has
        // the size of a glyph.
        const int w = shot.width(), h = shot.height();
        // One flag per pixel at y * w + x. The width is widened before the multiplication, so the
        // product is not worked out in int.
        QList<bool> seen(qsizetype(w) * h, false);
        // Pixels in the excluded rectangle pass as dark, so an area that reaches into it is cut
        // off at its border.
        auto light = [&](int x, int y) {
            return !left.contains(x, y) && shot.pixelColor(x, y).lightness() > 160;
        };
        int marks = 0;
        for (int y0 = 0; y0 < h; ++y0)
            for (int x0 = 0; x0 < w; ++x0) {
                // A light pixel not yet seen is the first of a new area; the ones already reached
                // belong to an area counted before.
                if (seen[y0 * w + x0] || !light(x0, y0))
                    continue;
                QRect box(x0, y0, 1, 1);
                QList<QPoint> todo{{x0, y0}};
                seen[y0 * w + x0] = true;
                while (!todo.isEmpty()) {
                    const QPoint p = todo.takeLast();
                    box = box.united(QRect(p, QSize(1, 1)));
                    // Four neighbours only: strokes that touch just at a corner count as separate
                    // marks.
                    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint n = p + d;
                        if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h || seen[n.y() * w + n.x()] ||
                            !light(n.x(), n.y()))
                            continue;
                        // Flagged when queued and not when taken out, so no pixel enters the list
                        // twice.
                        seen[n.y() * w + n.x()] = true;
                        todo << n;
                    }
                }
                marks += box.width() >= 5 && box.height() >= 5 && box.width() <= 30 && box.height() <= 30;
            }
        return marks;
    }
    // Every tip the app shows, with the picture its screen gives it.
    static QList<QPair<const char *, const char *>> tipsShown() {
        // Two keys share share_tips.png, so the key and not the picture identifies a tip. A new
        // tip key needs a row here, or theTipTablesHoldEveryTipKey() fails.
        return {
            {DefaultsKeys::indexTips, "index_tips.png"},   {DefaultsKeys::productTips, "product_tips.png"},
            {DefaultsKeys::kshTips, "ksh_tips.png"},       {DefaultsKeys::incomeTips, "income_tips.png"},
            {DefaultsKeys::shareTips, "share_tips.png"},   {DefaultsKeys::shareGoodsTips, "share_tips.png"},
            {DefaultsKeys::screenTips, "screen_tips.png"}, {DefaultsKeys::huodongTips, "huodong_tip.png"}};
    }
    // The window of the screen size, a plain screen underneath.
    void makeWindow() {
        // Built after any change of the screen size, since the window takes its size from Screen
        // when it is created.
        window = new Window;
        // A plain screen underneath, so the screenshots show the overlay over something.
        auto *root = new ViewController;
        root->view()->setStyleSheet("background: rgb(238, 238, 238);");
        auto *label = new QLabel("我的店铺\n\n今日访客 128", root->view());
        label->setGeometry(20, 80, 335, 120);
        label->setStyleSheet("color: rgb(60, 60, 60); font-size: 20px;");
        window->setRootViewController(root);
        // HUD::wait1(), HUD::tips() and ActionView::show() are given no window and are still
        // expected to appear in this one, so it has to be the key window.
        window->makeKeyAndVisible();
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        // Time now moves only through Timer::advance(), which lets a test stop one millisecond
        // short of a timeout.
        Timer::setManualClock(true);
    }
    void init() { makeWindow(); }
    void cleanup() {
        // Alerts and the HUD go before the window does. The HUD is shared between tests, and a
        // window deletes the children it still has.
        AlertView::dismissAll();
        HUD::finished1();
        delete window;
        // Objects given to deleteLater() are destroyed here, so none of them lives on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void waitAndFinishedShowNothing() {
        // wait() and finished() together leave the window as it was, unlike wait1() and
        // finished1() in the next test.
        const int before = window->subviews().size();
        HUD::wait();
        HUD::finished();
        QCOMPARE(window->subviews().size(), before);
    }

    void spinnerCoversTheWindowUntilFinished() {
        HUD::wait1();
        HUD *hud = HUD::sharedInstance();
        QCOMPARE(hud->parentWidget(), window);
        // Last among the subviews means on top of everything else in the window.
        QCOMPARE(window->subviews().last(), hud);
        QCOMPARE(hud->geometry(), window->rect());
        QCOMPARE(hud->mode(), ProgressOverlay::Indeterminate);
        QCOMPARE(hud->labelText(), QString("加载中..."));
        QVERIFY(hud->indicatorContainer()->isVisible());
        // Each sharedInstance() call makes a new spinner, so this one comes from the call above,
        // and it must sit in the same container.
        QVERIFY(HUD::loadingView()->parentWidget() == hud->indicatorContainer());
        QVERIFY(!saveScreenshot(window, "hud_wait1").isEmpty());
        HUD::finished1();
        QVERIFY(!window->subviews().contains(hud));
        QVERIFY(!hud->isVisible());
    }

    void overlayCanSitInAScreensOwnView() {
        // A list screen's first load: the overlay over its own view, gone on finished1.
        QWidget *own = window->rootViewController()->view();
        HUD *hud = HUD::sharedInstance();
        hud->setMode(ProgressOverlay::Indeterminate);
        // The HUD gets its parent before it is shown; here it belongs to the screen's view and
        // fills that instead of the window.
        hud->addTo(own);
        hud->setLabelText("加载中...");
        hud->show(true);
        QCOMPARE(hud->parentWidget(), own);
        QCOMPARE(hud->geometry(), own->rect());
        HUD::finished1();
        // findChildren() searches all levels, so the HUD is gone from the whole view and not just
        // from its top level.
        QVERIFY(!own->findChildren<HUD *>().contains(hud));
    }

    void eachSharedInstanceGetsAFreshSpinner() {
        HUD::sharedInstance();
        // The guarded pointer turns null when the spinner is destroyed. No events run in between,
        // so the second call must delete the old spinner at once.
        QPointer<LoadingView> first = HUD::loadingView();
        HUD::sharedInstance();
        QVERIFY(!first);
        QVERIFY(HUD::loadingView());
    }

    void tipsShowTheTextAloneForOneSecond() {
        HUD::tips("链接复制成功！");
        HUD *hud = HUD::sharedInstance();
        QCOMPARE(hud->mode(), ProgressOverlay::Text);
        QVERIFY(!hud->indicatorContainer()->isVisible());
        QVERIFY(window->subviews().contains(hud));
        QVERIFY(!saveScreenshot(window, "hud_tips").isEmpty());
        // The text has to last 999 ms and be gone at 1000, which pins the limit from both sides.
        Timer::advance(999);
        QVERIFY(window->subviews().contains(hud));
        Timer::advance(1);
        QVERIFY(!window->subviews().contains(hud));
    }

    void msgShowsOneButtonAlert() {
        HUD::msg("请输入账号！");
        AlertView *alert = AlertView::lastAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString("提示"));
        QCOMPARE(alert->message(), QString("请输入账号！"));
        QCOMPARE(alert->buttonTitles(), QStringList{"确定"});
        QVERIFY(!saveScreenshot(window, "hud_msg").isEmpty());
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    void errorIsSilentForCodeOne_data() {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<bool>("shown");
        // The code is compared by value and not by type: 1, "1" and 1.0 all keep quiet, while a
        // missing code still raises the alert.
        QTest::newRow("number 1") << QVariant(1) << false;
        QTest::newRow("text 1") << QVariant("1") << false;
        QTest::newRow("double 1") << QVariant(1.0) << false;
        QTest::newRow("number 0") << QVariant(0) << true;
        QTest::newRow("number 2") << QVariant(2) << true;
        QTest::newRow("absent") << QVariant() << true;
    }
    void errorIsSilentForCodeOne() {
        QFETCH(QVariant, code);
        QFETCH(bool, shown);
        Failure failure;
        failure.errorcode = code;
        // The message carries markup so that the check below shows it reaching the alert
        // unchanged.
        failure.msg = "<b>服务器繁忙</b>";
        HUD::error(&failure);
        QCOMPARE(AlertView::visibleAlerts().size(), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(AlertView::lastAlert()->title(), QString("提示"));
            QCOMPARE(AlertView::lastAlert()->message(), failure.msg);
        }
    }

    void tipPictureFollowsTheScreenHeight_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("name");
        // The height picks the prefix put before the file name: 480 gives t1_, 568 t2_, 667 t3_
        // and 736 t4_.
        QTest::newRow("480") << 480 << "t1_share_tips.png";
        QTest::newRow("568") << 568 << "t2_share_tips.png";
        QTest::newRow("667") << 667 << "t3_share_tips.png";
        QTest::newRow("736") << 736 << "t4_share_tips.png";
    }
    void tipPictureFollowsTheScreenHeight() {
        QFETCH(int, height);
        QFETCH(QString, name);
        QCOMPARE(TipsView::variantName("share_tips.png", height), name);
    }

    // Every tip the app shows says in words what it points at, at every screen height: drawn
    // over the window, its picture holds a line of glyph-sized marks besides its own button's
    // "我知道了".
    void everyTipSaysWhatItPointsAt_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("screenSize");
        // Eight tips at four sizes make 32 rows, each named by its key and size so that a failure
        // tells which picture to look at.
        for (const auto &[key, picture] : tipsShown())
            for (const QSize size : {QSize(320, 480), QSize(320, 568), QSize(375, 667), QSize(414, 736)})
                QTest::addRow("%s %dx%d", key, size.width(), size.height())
                    << QString(key) << QString(picture) << size;
    }
    void everyTipSaysWhatItPointsAt() {
        QFETCH(QString, key);
        QFETCH(QString, picture);
        QFETCH(QSize, screenSize);
        // init() has already built a window at the earlier screen size. It has to go, and the new
        // size be set, before another is made; cleanup() then deletes the new one through the same
        // member.
        delete window;
        Screen::setSize(screenSize);
        makeWindow();
        QCOMPARE(window->size(), screenSize);
        TipsView *tip = TipsView::showInWindow(window, key, picture);
        QVERIFY(tip);
        QVERIFY2(!tip->img->pixmap().isNull(),
                 qPrintable(TipsView::variantName(picture, screenSize.height())));
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        saveScreenshot(
            window, QStringLiteral("tip-%1-%2x%3").arg(key).arg(screenSize.width()).arg(screenSize.height()));
        // The button's rectangle is mapped to window coordinates, those of the grabbed picture,
        // and left out: its own words would otherwise count as the tip's.
        const int marks =
            glyphMarks(shot, QRect(tip->button->mapTo(window, QPoint(0, 0)), tip->button->size()));
        QVERIFY2(marks >= 8, qPrintable(QString("%1 glyph-sized marks").arg(marks)));
    }

    // The tables over every tip hold a row for every tip key there is.
    void theTipTablesHoldEveryTipKey() {
        QStringList declared = declaredTipKeys();
        QVERIFY(declared.size() >= 8);
        QStringList tabled;
        for (const auto &tip : tipsShown())
            tabled << QString(tip.first);
        // Order does not matter, so both lists are sorted. They stay lists and not sets, so a key
        // entered twice fails as well.
        declared.sort();
        tabled.sort();
        QCOMPARE(tabled, declared);
    }

    // A tip's words stand on a shade of their own: each line in its shade, the shades clear of
    // each other and of the close button, and no text of the page under them shows through.
    void everyTipsWordsStandOnTheirOwnShade_data() { everyTipSaysWhatItPointsAt_data(); }
    void everyTipsWordsStandOnTheirOwnShade() {
        QFETCH(QString, key);
        QFETCH(QString, picture);
        QFETCH(QSize, screenSize);
        delete window;
        Screen::setSize(screenSize);
        makeWindow();
        TipsView *tip = TipsView::showInWindow(window, key, picture);
        QVERIFY(tip);
        // The lines are found by object name, which leaves out other labels in the tip; the shade
        // is then each line's parent.
        const QList<QLabel *> words = tip->findChildren<QLabel *>(QStringLiteral("tipWords"));
        QVERIFY2(!words.isEmpty(), "no words of their own");
        QList<QRect> shades;
        for (QLabel *line : words) {
            QWidget *shade = line->parentWidget();
            QCOMPARE(shade->objectName(), QStringLiteral("tipShade"));
            QVERIFY(shade->isVisible() && line->isVisible());
            // Shade and text are both mapped to the tip's coordinates, so the rectangles below can
            // be compared directly.
            const QRect shadeRect(shade->mapTo(tip, QPoint(0, 0)), shade->size());
            // The text itself, as its label draws it.
            const QRect textRect =
                line->fontMetrics()
                    .boundingRect(line->rect(),
                                  int(line->alignment()) | (line->wordWrap() ? Qt::TextWordWrap : 0),
                                  line->text())
                    .translated(line->mapTo(tip, QPoint(0, 0)));
            // The text is measured with its wrapping, so words that need more height than their
            // label has are caught when they run past the shade.
            QVERIFY2(shadeRect.contains(textRect), qPrintable(line->text()));
            QVERIFY2(tip->rect().contains(shadeRect), qPrintable(line->text()));
            QVERIFY2(!shadeRect.intersects(tip->button->geometry()), qPrintable(line->text()));
            // Each shade is held against those before it, which covers every pair once.
            for (const QRect &other : shades)
                QVERIFY2(!shadeRect.intersects(other), qPrintable(line->text()));
            shades << shadeRect;
        }
        // The same tip over a page full of text: inside the shades, not a pixel changes.
        const QImage overPlain = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Added to the root view, which lies below the tip in the window, so the new text can
        // change the picture only where the tip lets it through.
        auto *pageText = new QLabel(window->rootViewController()->view());
        pageText->setGeometry(window->rect());
        pageText->setWordWrap(true);
        pageText->setStyleSheet("background: white; color: black; font-size: 14px;");
        pageText->setText(QString(QStringLiteral("页面文字 Page 0123 ")).repeated(400));
        pageText->show();
        const QImage overText = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        saveScreenshot(
            window,
            QStringLiteral("tip-shades-%1-%2x%3").arg(key).arg(screenSize.width()).arg(screenSize.height()));
        // Without this, the comparison below would also pass if the page text had never been
        // drawn.
        QVERIFY(overPlain != overText); // the page's text is there, round the shades
        for (const QRect &shade : shades)
            QVERIFY2(
                overPlain.copy(shade) == overText.copy(shade),
                qPrintable(QStringLiteral("the page shows through at %1,%2").arg(shade.x()).arg(shade.y())));
    }

    void tipButtonSetsItsFlagAndLeaves() {
        // The flag has to start unset, or finding it set after the click would prove nothing.
        QVERIFY(!UserDefaults::standardUserDefaults()->boolForKey("ShareTips"));
        TipsView *tip = TipsView::initWithXib();
        tip->setTipsView("ShareTips", "share_tips.png", window->rect());
        QCOMPARE(tip->key, QString("ShareTips"));
        QVERIFY(!tip->img->pixmap().isNull()); // the picture for this screen height
        // Index 0 is the root screen's view, so the tip goes directly above it.
        window->insertSubview(tip, 1);
        QVERIFY(!saveScreenshot(window, "tips_view").isEmpty());
        QPointer<TipsView> guard(tip);
        QTest::mouseClick(tip->button, Qt::LeftButton);
        QVERIFY(UserDefaults::standardUserDefaults()->boolForKey("ShareTips"));
        QVERIFY(!window->subviews().contains(tip));
        // The click takes the tip out of the window at once, but its deletion may still be
        // pending. Running the deferred deletes here lets the guard show that the tip is really
        // destroyed and not just detached.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void tipShowsOncePerKeyInTheWindow() {
        // A screen asks on every appearance; the window never holds two tips of one key.
        TipsView *first = TipsView::showInWindow(window, "IncomeTips", "income_tips.png");
        QVERIFY(first);
        QCOMPARE(window->subviews().indexOf(first), 1);
        QCOMPARE(first->geometry(), window->rect());
        // A second request while the tip is up returns null and leaves the first one in place.
        QVERIFY(!TipsView::showInWindow(window, "IncomeTips", "income_tips.png"));
        QCOMPARE(window->findChildren<TipsView *>().size(), 1);
        QCOMPARE(TipsView::shownInWindow(window, "IncomeTips"), first);

        // Another key is another tip.
        TipsView *other = TipsView::showInWindow(window, "KSHTips", "ksh_tips.png");
        QVERIFY(other);
        QCOMPARE(window->findChildren<TipsView *>().size(), 2);

        // Closed, the flag holds it back for good.
        first->buttonClick();
        QVERIFY(!TipsView::shownInWindow(window, "IncomeTips"));
        // No tip of this key is in the window any more, so it is the stored flag that refuses this
        // time.
        QVERIFY(!TipsView::showInWindow(window, "IncomeTips", "income_tips.png"));
        QCOMPARE(window->findChildren<TipsView *>(), QList<TipsView *>{other});
        QVERIFY(!TipsView::showInWindow(nullptr, "ScreenTips", "screen_tips.png"));
    }

    void sheetSlidesUpAndReportsItsButton() {
        auto *content = new ThreeButtonContent;
        auto *sheet = new ActionView(content);
        // actionRect1 is the start, just below the visible part, and actionRect2 the resting
        // place, higher by the content's 200: 667 - 200 = 467.
        QCOMPARE(sheet->actionRect1, QRect(0, 667, 375, 200));
        QCOMPARE(sheet->actionRect2, QRect(0, 467, 375, 200));
        SheetDelegate delegate;
        sheet->setDelegate(&delegate);
        QStringList seen;
        // Each entry joins the new index with what the delegate has heard so far. Both entries end
        // in an empty part, so the index changes to 3 before the delegate is told.
        observe(sheet, &ActionView::clickIndexChanged, &delegate, [&](const QVariant &v) {
            seen << (v.isValid() ? v.toString() : "empty") + "|" + delegate.heard.join(",");
        });
        sheet->show();
        QCOMPARE(window->subviews().last(), sheet);
        QCOMPARE(content->geometry(), sheet->actionRect2);
        QCOMPARE(sheet->baseView->alpha(), 0.5);
        QVERIFY(!saveScreenshot(window, "action_sheet").isEmpty());
        QTest::mouseClick(content->buttons.at(2), Qt::LeftButton);
        QCOMPARE(seen, (QStringList{"empty|", "3|"}));
        // The third button reads as cancel to the user, but it reports like any other button:
        // cancel is false and the index is 3.
        QCOMPARE(delegate.heard, QStringList{"0:3"});
        QVERIFY(!window->subviews().contains(sheet));
    }

    // The sheet's panel is white and whole over the dimmed screen: nothing under it shows through
    // between the content's buttons, the backdrop around it stays dimmed.
    void sheetHasItsPanel_data() {
        QTest::addColumn<bool>("ownBackground");
        QTest::newRow("clear content") << false;
        QTest::newRow("content with a white background of its own") << true;
    }
    void sheetHasItsPanel() {
        QFETCH(bool, ownBackground);
        // One side needs the cast because the two content classes are siblings, and the
        // conditional operator finds no common type for their pointers by itself.
        ActionContent *content =
            ownBackground ? static_cast<ActionContent *>(new ThreeButtonContent) : new ClearContent;
        auto *sheet = new ActionView(content);
        sheet->show();
        const QImage shot = window->grab().toImage();
        saveScreenshot(window, ownBackground ? "action_sheet_own" : "action_sheet_clear");
        // The points below count from the panel's corner and miss the children of both contents.
        // At y 125, for example, the first content has its gap from 123 to 134, and the second has
        // nothing between its label, which ends at 59, and its button at 134.
        const QRect panel = sheet->actionRect2;
        // Between the rows of buttons, and along the edges.
        for (const QPoint p : {QPoint(10, 5), QPoint(187, 5), QPoint(187, 125), QPoint(5, panel.height() - 5),
                               QPoint(370, 100)})
            QCOMPARE(shot.pixelColor(panel.topLeft() + p), QColor(Qt::white));
        // Above the panel in both cases. Black at half strength over the page's 238 gives about
        // 119, inside the accepted range; an undimmed page would stay at 238.
        const QColor dimmed = shot.pixelColor(10, 300);
        QVERIFY(dimmed.red() < 150 && dimmed.red() > 90);
        sheet->buttonCancel();
    }

    void backdropTapCancelsTheSheet() {
        auto *content = new ThreeButtonContent;
        auto *sheet = new ActionView(content);
        SheetDelegate delegate;
        sheet->setDelegate(&delegate);
        sheet->show();
        // Aimed at a spot well above the panel, so that the backdrop gets the click and no button
        // does.
        QTest::mouseClick(sheet->baseView, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(delegate.heard, QStringList{"1:"});
        QVERIFY(!window->subviews().contains(sheet));
        // The content ends where it began, below the visible part, even though the sheet itself
        // has left the window.
        QCOMPARE(content->geometry(), sheet->actionRect1);
    }

private:
    // Made by init() and deleted by cleanup() around each test. A test that replaces it must leave
    // a live window here, or null, for cleanup() to delete.
    Window *window = nullptr;
};

SF_TEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
