/*
 * Opens each tip over the screen it belongs to, at four screen sizes, and fails when a shade
 * behind the tip's words crosses a text of the page. tipScreens() maps each tip key to a route
 * through tabs and segues; the test leaves just its own tip due, follows the route, and waits for
 * the requests to die down before it measures. pageTexts() gathers rectangles from widgets and web
 * pages alike in window coordinates, so they can be intersected with the shades directly. The
 * frame and the fixture are made anew for each row and deleted in cleanup(), the frame first.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/ActivitiesRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/AppSettings.h"
#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "goods/HuodongViewController.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "services/Product.h"
#include "store/Goods.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "support/TestWait.h"
#include "support/TipKeys.h"
#include "widgets/TipsView.h"

namespace {
// The texts of a web page as its engine lays them out, each line's box in the page's pixels,
// with the width the page was laid out for.
const char *const kTipPlacesPageTexts = R"(
(function () {
    var boxes = [];
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.textContent.trim())
            continue;
        var range = document.createRange();
        range.selectNodeContents(node);
        var rects = range.getClientRects();
        for (var i = 0; i < rects.length; ++i)
            if (rects[i].width > 0 && rects[i].height > 0)
                boxes.push([rects[i].left, rects[i].top, rects[i].width, rects[i].height]);
    }
    return [window.innerWidth, boxes];
})()
)";

// The part of a widget the window shows: its frame clipped by every view it lies in.
QRect tipPlacesShownRect(const QWidget *widget, const QWidget *window) {
    // Starts from the full frame in window coordinates and cuts it by each ancestor and at last by
    // the window. A label at y 460 and 40 high in a window 480 high keeps 20 rows; one scrolled
    // out of its view comes out empty.
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return shown & window->rect();
}
} // namespace

// Every tip on the real screen it is shown over, at every screen size, against the local server:
// its words' shades lie clear of every text the page shows under it.
class TestTipPlaces : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Created by the first call of tab(), not before, so the test can set the screen size, the
    // defaults and the user first.
    MainViewController *main = nullptr;
    // Made in the test body and used unchecked by settle(), so it must exist before any opener
    // runs.
    ApiFixture *fx = nullptr;

    // The screen in front: the top of the selected tab.
    ViewController *top() const {
        ViewController *front = main->selectedViewController();
        // Steps down through nested navigation controllers and stops at the first screen that
        // isn't one; a null also ends the loop.
        while (auto *nav = qobject_cast<NavigationController *>(front))
            front = nav->topViewController();
        return front;
    }
    // Until a probe's round trip finds no call started meanwhile.
    bool settle() {
        for (int round = 0; round < 10; ++round) {
            // The probe is itself one request. With 7 before, 8 after means that nothing else was
            // started; 10 means two other calls came in between, and another round is needed.
            // After ten busy rounds it gives up with false.
            const qsizetype before = fx->api.requests().size();
            if (!fx->probe())
                return false;
            // Handlers that run here may start further calls, so the count is read only
            // afterwards.
            QCoreApplication::processEvents();
            if (fx->api.requests().size() == before + 1)
                return true;
        }
        return false;
    }
    ViewController *tab(int index) {
        if (!main)
            main = ui.showFirst<MainViewController>();
        // Set on every call, so a route starts from its tab whether or not the frame was there
        // already.
        main->setSelectedIndex(index);
        settle();
        return top();
    }
    ViewController *segue(ViewController *from, const QString &identifier, const QVariant &sender = {}) {
        // A step that failed hands its null on to the end of the route, where the test's check of
        // the opener's result reports it.
        if (!from)
            return nullptr;
        from->performSegueWithIdentifier(identifier, sender);
        settle();
        return top();
    }
    // The first match anywhere below the screen, not only among its direct children; null when
    // there is none.
    template <class T> static T *first(ViewController *screen) {
        return screen ? screen->findChild<T *>() : nullptr;
    }

    using Opener = std::function<ViewController *(TestTipPlaces &)>;
    // Every tip with the way a person reaches the screen it is shown on.
    static QList<QPair<QString, Opener>> tipScreens() {
        // Names QObject * explicitly, so the variant holds that type and not ViewController *.
        auto self = [](ViewController *opener) { return QVariant::fromValue<QObject *>(opener); };
        return {
            {DefaultsKeys::indexTips, [](TestTipPlaces &t) { return t.tab(0); }},
            {DefaultsKeys::productTips,
             [](TestTipPlaces &t) { return t.segue(t.tab(0), "ProductIndexViewController"); }},
            {DefaultsKeys::screenTips,
             [](TestTipPlaces &t) {
                 auto *list =
                     qobject_cast<ALProductViewController *>(t.segue(t.tab(0), "ALProductViewController"));
                 // The products arrive after the screen opens, and first() must not be called on
                 // an empty list. The cast in the failing branch gives both returns of the lambda
                 // the same type.
                 if (!list || !TestWait::until([list] { return !list->mArrData().isEmpty(); }))
                     return static_cast<ViewController *>(nullptr);
                 list->Screencap(list->mArrData().first());
                 t.settle();
                 return t.top();
             }},
            {DefaultsKeys::huodongTips,
             [](TestTipPlaces &t) {
                 // "huodong" goes along as the sender of the segue; the first activity can be
                 // chosen only once the list has loaded.
                 auto *list = qobject_cast<HuodongViewController *>(
                     t.segue(t.tab(0), "HuodongViewController", QVariant("huodong")));
                 if (!list || !TestWait::until([list] { return !list->activities().isEmpty(); }))
                     return static_cast<ViewController *>(nullptr);
                 // Chooses the item by calling the handler directly instead of clicking, then
                 // takes whichever screen is on top.
                 list->didSelectItem(list->cv(), IndexPath{0, 0});
                 t.settle();
                 return t.top();
             }},
            {DefaultsKeys::kshTips, [](TestTipPlaces &t) { return t.tab(1); }},
            {DefaultsKeys::shareTips,
             [self](TestTipPlaces &t) {
                 // The store screen is both the start of the segue and its sender.
                 ViewController *store = t.tab(1);
                 return t.segue(store, "ShareShopViewController", self(store));
             }},
            {DefaultsKeys::shareGoodsTips,
             [](TestTipPlaces &t) {
                 ViewController *store = t.tab(1);
                 return t.segue(store, "ShareGoodsViewController",
                                QVariant::fromValue<QObject *>(first<Goods>(store)));
             }},
            {DefaultsKeys::incomeTips, [](TestTipPlaces &t) { return t.tab(3); }},
        };
    }

    // Every text the window shows outside the tips: the labels and buttons with words, and the
    // lines of the web pages on show.
    QList<QPair<QString, QRect>> pageTexts() {
        QList<QPair<QString, QRect>> texts;
        for (QWidget *widget : ui.window->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(ui.window))
                continue;
            // The tip's own labels lie on its shades and would overlap every time, so anything
            // with a TipsView among its ancestors, or being one itself, is left out.
            bool onTip = false;
            for (QWidget *up = widget; up && !onTip; up = up->parentWidget())
                onTip = qobject_cast<TipsView *>(up) != nullptr;
            if (onTip)
                continue;
            const auto *label = qobject_cast<QLabel *>(widget);
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            const QString text = label ? label->text() : button ? button->text() : QString();
            const QRect shown = tipPlacesShownRect(widget, ui.window);
            // Blank labels and those clipped away entirely can't be covered, so they don't count.
            if (!text.trimmed().isEmpty() && !shown.isEmpty())
                texts << qMakePair(text.simplified(), shown);
        }
        for (QWebEngineView *view : ui.window->findChildren<QWebEngineView *>()) {
            if (!view->isVisibleTo(ui.window))
                continue;
            QVariantList boxes;
            qreal laidOutWidth = 0;
            // The page's lines once it has laid them out at the view's width.
            const qreal zoom = view->zoomFactor();
            // Asks the page again until it has lines and its width fits the view: at zoom 1.25 a
            // page 300 wide fills a view of 375. The 2 pixels of play allow for rounding. Boxes
            // measured at another width would lie in the wrong places.
            TestWait::until(
                [&] {
                    bool answered = false;
                    view->page()->runJavaScript(QString::fromLatin1(kTipPlacesPageTexts),
                                                [&](const QVariant &result) {
                                                    const QVariantList answer = result.toList();
                                                    laidOutWidth = answer.value(0).toDouble();
                                                    boxes = answer.value(1).toList();
                                                    answered = true;
                                                });
                    TestWait::until([&] { return answered; }, 5000);
                    return !boxes.isEmpty() && qAbs(laidOutWidth * zoom - view->width()) < 2;
                },
                20000);
            const QRect viewShown = tipPlacesShownRect(view, ui.window);
            // The view's own corner, not that of its clipped part, because the page measures its
            // boxes from there.
            const QPoint origin = view->mapTo(ui.window, QPoint(0, 0));
            for (const QVariant &box : boxes) {
                const QVariantList b = box.toList();
                // Page pixels times zoom give widget pixels. The aligned rectangle rounds
                // outwards, so at zoom 1 a line from 10.4 to 30.6 takes up 10 to 31 and a partly
                // touched pixel counts as text.
                const QRect line = QRectF(b.value(0).toDouble() * zoom, b.value(1).toDouble() * zoom,
                                          b.value(2).toDouble() * zoom, b.value(3).toDouble() * zoom)
                                       .toAlignedRect()
                                       .translated(origin);
                if (!(line & viewShown).isEmpty())
                    texts << qMakePair(QStringLiteral("the page's line at %1,%2").arg(line.x()).arg(line.y()),
                                       line & viewShown);
            }
        }
        return texts;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // The order matters: the frame goes while the fixture still stands, and the fixture goes last.
    // Both pointers are null after everyTipHasItsScreen(), which deleting allows.
    void cleanup() {
        AlertView::dismissAll();
        delete main;
        main = nullptr;
        ui.close();
        // Carries out pending deleteLater() calls now, so those objects don't linger into the
        // resets below or into the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        DataBaseSimple::reset();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
        delete fx;
        fx = nullptr;
    }

    // The table below has a row for every tip there is.
    void everyTipHasItsScreen() {
        QStringList declared = declaredTipKeys();
        // A floor on the declared keys, so a list that came back too short is noticed by itself
        // before the comparison.
        QVERIFY(declared.size() >= 8);
        QStringList tabled;
        for (const auto &tip : tipScreens())
            tabled << tip.first;
        // Sorted lists rather than sets are compared, so a key entered twice in the table fails as
        // well as one left out.
        declared.sort();
        tabled.sort();
        QCOMPARE(tabled, declared);
    }

    // Each tip over its screen, the screen's data from the server: no shade of the tip's words
    // lies over a text of the page, so both read.
    void tipWordsStandClearOfThePage_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("screenSize");
        // Eight tips at four sizes make 32 rows, each named by its key and size, such as one
        // ending in "320x480".
        for (const auto &tip : tipScreens())
            for (const QSize size : {QSize(320, 480), QSize(320, 568), QSize(375, 667), QSize(414, 736)})
                QTest::addRow("%s %dx%d", qPrintable(tip.first), size.width(), size.height())
                    << tip.first << size;
    }
    void tipWordsStandClearOfThePage() {
        QFETCH(QString, key);
        QFETCH(QSize, screenSize);
        // Set before the opener runs, since that is what creates the window's frame.
        Screen::setSize(screenSize);
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        // Stores false for the tip under test and true for all the others, so no other tip is due
        // on the way to the screen.
        for (const QString &other : declaredTipKeys())
            defaults->setObject(other != key, other);
        defaults->setObject(true, "guide");
        fx = new ApiFixture;
        fx->signIn();
        // The local server gets its data before any screen opens; the activities route, for one,
        // waits for a list that isn't empty.
        FakeStore::of(fx->api)->fillStore(fx->user->openid, 12);
        FakeActivities::of(fx->api)->activities = FakeActivities::sampleActivities(fx->api, 3);
        // Sends the web pages to the same local host as the API calls.
        AppSettings::setWebHost(AppSettings::apiHost());
        Opener open;
        for (const auto &tip : tipScreens())
            if (tip.first == key)
                open = tip.second;
        // Stays empty when no row of the table has this key; calling it then would throw.
        QVERIFY(open);
        QVERIFY(open(*this));
        QTRY_VERIFY(TipsView::shownInWindow(ui.window, key));
        TipsView *tip = TipsView::shownInWindow(ui.window, key);
        // Data that arrived after the measuring would move the texts, so this last wait must
        // succeed, unlike those inside the openers.
        QVERIFY(settle());
        const QList<QPair<QString, QRect>> texts = pageTexts();
        saveScreenshot(ui.window, QStringLiteral("tip-over-its-screen-%1-%2x%3")
                                      .arg(key)
                                      .arg(screenSize.width())
                                      .arg(screenSize.height()));
        // An empty page would have nothing to overlap and would pass without proving anything; the
        // check for shades below guards the other side.
        QVERIFY2(texts.size() >= 2, "the page under the tip shows its texts");
        const QList<QWidget *> shades = tip->findChildren<QWidget *>(QStringLiteral("tipShade"));
        QVERIFY(!shades.isEmpty());
        QStringList overlaps;
        for (QWidget *shade : shades) {
            // Brought into window coordinates like the texts. Rectangles that only touch don't
            // intersect: a shade whose last row is 99 is clear of a text that starts at 100.
            const QRect shadeRect(shade->mapTo(ui.window, QPoint(0, 0)), shade->size());
            for (const auto &[text, rect] : texts)
                if (shadeRect.intersects(rect))
                    overlaps << QStringLiteral("\"%1\" over \"%2\" at %3,%4 %5x%6")
                                    .arg(shade->findChild<QLabel *>()->text(), text.left(40))
                                    .arg(rect.x())
                                    .arg(rect.y())
                                    .arg(rect.width())
                                    .arg(rect.height());
        }
        // Reports every overlap of the row together instead of stopping at the first.
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("; ")));
    }
};

SF_TEST_MAIN(TestTipPlaces)
#include "tst_tip_places.moc"
