#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/LongSampleTexts.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "money/Bank.h"
#include "money/CashViewController.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "support/LayoutCheck.h"
#include "support/RegisteredScreens.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TipKeys.h"
#include "widgets/EndElidedLabel.h"
#include "widgets/RLoginButton.h"

// Every screen of the storyboard at each of the four screen sizes, opened through its real path
// with the sample data at its longest (LongSampleTexts): nothing lies outside the window or a
// view it sits in unless scrolling reaches it, no two controls or texts of a view overlap, no text
// is cut without its "…" and no field at rest hides its text's start (LayoutCheck).
namespace {
const QList<QSize> &sizes() {
    static const QList<QSize> all{{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    return all;
}

// The sample user's long texts, on the server and in the signed-in record; a member without a
// store keeps having none.
void longTexts(ApiFixture &fx) {
    const bool withoutShop = fx.user && fx.user->site.value("shopname").toString().isEmpty();
    LongSampleTexts::load(fx.api);
    if (!fx.user)
        return;
    if (withoutShop)
        fx.user->site.insert("shopname", "");
    UserInfo::initModelFromDictionary(fx.api.userReply(*fx.user));
}

// Drawn over the page on purpose, each on its own: the pull controls above and below a list's
// content, the progress display and alerts.
bool drawnOverThePage(const QWidget *w) {
    for (const char *overlay : {"SwellpullHeaderView", "SwellpullFooterView", "HUD", "AlertView"})
        if (w->inherits(overlay))
            return true;
    return false;
}

// Placed over the views beside them on purpose: the store's avatar over the foot of its picture.
bool placedOverOthers(const QWidget *w) {
    return w->objectName() == QLatin1String("avatarButton");
}
} // namespace

class ScreenSizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        // Each screen as it shows once its tips have been seen (their places have a test of their own).
        for (const char *key : {"KSHTips", "shareShop", "guide"})
            defaults->setObject(true, key);
        for (const QString &key : declaredTipKeys())
            defaults->setObject(true, key);
    }

    void everyRegisteredScreenHasARow() {
        QVERIFY2(screensWithoutRow().isEmpty(), qPrintable("no row: " + screensWithoutRow().join(", ")));
    }

    void laidOutForTheWindow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        for (const ScreenRow &row : registeredScreens())
            for (const QSize &size : sizes())
                QTest::addRow("%s %dx%d", qPrintable(row.identifier), size.width(), size.height())
                    << row.identifier << size;
    }
    void laidOutForTheWindow() {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        const ScreenRow *row = registeredScreen(screen);
        QVERIFY(row);
        ScreenWalk w(*row, {size, longTexts});
        ViewController *shown = w.open();
        QVERIFY2(shown, "the screen does not open");
        QVERIFY(w.settle());
        QCOMPARE(w.ui.window->size(), size);
        // For a person to look at: build/artifacts/size-<screen>-<size>.png.
        saveScreenshot(w.ui.window,
                       QStringLiteral("size-%1-%2x%3").arg(screen).arg(size.width()).arg(size.height()));
        const QStringList faults = LayoutCheck::faults(w.ui.window, drawnOverThePage, placedOverOthers);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
    }
    // The withdrawal's chosen card at every size: the bank's name and the holder's stay apart,
    // the holder's whole, the bank's whole or ending in "…".
    void theChosenCardFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("card");
        for (const QSize &size : sizes())
            for (int card : {0, 1})
                QTest::addRow("card %d at %dx%d", card, size.width(), size.height()) << size << card;
    }
    void theChosenCardFits() {
        QFETCH(QSize, size);
        QFETCH(int, card);
        ScreenWalk w(*registeredScreen("CashViewController"), {size, longTexts});
        auto *cash = qobject_cast<CashViewController *>(w.open());
        QVERIFY(cash);
        const FakeCard &chosen = FakeMoney::of(w.fx.api)->finance(w.fx.user->openid).cards.at(card);
        QVERIFY(chosen.bankname.size() >= 6);
        std::unique_ptr<Bank> bank(
            Model::initModelFromDictionary<Bank>(FakeMoney::cardJson(chosen, w.fx.api.host())));
        NotificationCenter::defaultCenter()->postNotificationName(Notifications::bankSelSuccess,
                                                                  QVariant::fromValue<QObject *>(bank.get()));
        QCOMPARE(cash->banknameLabel->text(), chosen.bankname);
        QCOMPARE(cash->lbOwner->text(), chosen.accountname);
        auto *owner = qobject_cast<EndElidedLabel *>(cash->lbOwner);
        QVERIFY(owner);
        QCOMPARE(owner->shownText(), chosen.accountname);
        const QStringList faults = LayoutCheck::faults(w.ui.window, drawnOverThePage, placedOverOthers);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
    }

    // The account forms span the window between margins of 15 points at every size: each field
    // and button inside them, the rows reaching the right margin, the submit button's title in
    // the middle of the window.
    void formsSpanTheWidth_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        for (const char *screen :
             {"AuthViewController", "ChangepwdViewController", "FindPasswordViewController"})
            for (const QSize &size : sizes())
                QTest::addRow("%s %dx%d", screen, size.width(), size.height())
                    << QString::fromLatin1(screen) << size;
    }
    void formsSpanTheWidth() {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        ScreenWalk w(*registeredScreen(screen), {size, longTexts});
        ViewController *shown = w.open();
        QVERIFY(shown);
        constexpr int margin = 15;
        int right = 0;
        QList<QWidget *> controls;
        for (QLineEdit *field : shown->view()->findChildren<QLineEdit *>())
            controls << field;
        for (QPushButton *button : shown->view()->findChildren<QPushButton *>())
            controls << button;
        QVERIFY(controls.size() >= 3);
        for (QWidget *control : controls) {
            const QRect at(control->mapTo(shown->view(), QPoint()), control->size());
            QVERIFY2(at.left() >= margin && at.right() <= size.width() - margin - 1,
                     qPrintable(control->objectName() + " at " + QString::number(at.left()) + ".." +
                                QString::number(at.right())));
            right = qMax(right, at.right());
        }
        QCOMPARE(right, size.width() - margin - 1);
        auto *submit = shown->view()->findChild<RLoginButton *>();
        QVERIFY(submit);
        QCOMPARE(submit->x(), margin);
        QCOMPARE(submit->width(), size.width() - 2 * margin);
    }
};

SF_TEST_MAIN(ScreenSizesTest)
#include "tst_screen_sizes.moc"
