#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/Cell5.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchHistory.h"
#include "goods/SelConditionCell.h"
#include "goods/SideKindView.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductSearchViewController.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/NavSearchBar.h"
#include "widgets/ScrollBtn.h"

namespace {
const QString kCatalogue = QStringLiteral("/dt/sys/item/list/v1");
const QString kTaobao = QStringLiteral("/dt/sys/item/bclist/v1");
} // namespace

// The lists with a back-to-top button, in a shown window against the local server: at the end
// of the list the last row's button lies clear of the back-to-top button and takes the click.
class TestBackToTopRoom : public QObject {
    Q_OBJECT

    ShownScreen ui;

    // The screen of that kind pushed over a plain root, its first page shown.
    BaseViewController *open(ApiFixture &fx, const QString &kind) {
        ui.show(new ViewController);
        BaseViewController *screen = nullptr;
        if (kind == "goods index") {
            screen = ui.make<ProductIndexViewController>("ProductIndexViewController");
        } else if (kind == "zone list") {
            screen = ui.make<ProductViewController>("ProductViewController");
            screen->setProperty("banner",
                                QVariant::fromValue<QObject *>(Model::initModelFromDictionary<Banner>(
                                    QJsonObject{{"name", "女装专区"}}, screen)));
        } else if (kind == "Taobao list") {
            screen = ui.make<ALProductViewController>("ALProductViewController");
        } else {
            screen = ui.make<ALProductSearchViewController>("ALProductSearchViewController");
        }
        ui.nav->pushViewController(screen, false);
        if (auto *search = qobject_cast<ALProductSearchViewController *>(screen)) {
            if (!TestWait::until([&] { return search->isAppeared() && search->searchHistory()->isLoaded(); }))
                return nullptr;
            QLineEdit *field = search->productSearchHeadView()->sb()->tf();
            field->setFocus();
            for (const QChar c : QStringLiteral("淘宝")) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(field, &commit);
            }
            QTest::keyClick(field, Qt::Key_Return);
        }
        const QString path = kind.startsWith("Taobao") ? kTaobao : kCatalogue;
        // Every list call heard, the last one too (the goods index may ask page 1 again as it
        // opens): a reply heard during a click lays the grid out anew under the pointer.
        if (!TestWait::until([&] { return fx.api.count(path) >= 1 && rows(screen) == 20; }, 10000) ||
            !fx.probe() || !TestWait::until([&] { return !listSending(screen); }, 10000))
            return nullptr;
        return screen;
    }
    static bool listSending(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return taobao->alProductViewModel()->alProductListRequest()->sending();
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->productViewModel()->productListRequest()->sending();
        return qobject_cast<ALProductSearchViewController *>(screen)
            ->alProductViewModel()
            ->alProductListRequest()
            ->sending();
    }
    static CollectionView *listOf(BaseViewController *screen) {
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->cv();
        return qobject_cast<GoodsSearchViewController *>(screen)->cv();
    }
    // The list the back-to-top button scrolls, a table or a grid.
    static ScrollView *scrolledList(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return taobao->tbv();
        return listOf(screen);
    }
    static ScrollBtn *buttonOf(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return taobao->scrollBtn();
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->scrollBtn();
        return qobject_cast<GoodsSearchViewController *>(screen)->scrollBtn();
    }
    static int rows(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return int(taobao->mArrData().size());
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return int(grid->goods().size());
        return int(qobject_cast<GoodsSearchViewController *>(screen)->mArrData().size());
    }
    // The button of the list's last row: a tile's add button, a Taobao row's buy button.
    static QPushButton *lastRowsButton(BaseViewController *screen) {
        CollectionView *cv = listOf(screen);
        for (int section = cv->numberOfSections() - 1; section >= 0; --section) {
            if (cv->numberOfItems(section) == 0)
                continue;
            CollectionCell *cell = cv->cellForItem({section, cv->numberOfItems(section) - 1});
            if (auto *tile = qobject_cast<Cell5 *>(cell))
                return tile->btnAdd;
            if (auto *row = qobject_cast<ALProductCVCell *>(cell))
                return row->btnBug;
        }
        return nullptr;
    }

    // The list's controls that show, in window coordinates, as much of each as the list shows.
    QList<QPair<QAbstractButton *, QRect>> shownControls(ScrollView *list) const {
        const QRect listRect(list->mapTo(ui.window, QPoint(0, 0)), list->size());
        QList<QPair<QAbstractButton *, QRect>> controls;
        for (QAbstractButton *control : list->findChildren<QAbstractButton *>()) {
            if (!control->isVisible())
                continue;
            const QRect shown = QRect(control->mapTo(ui.window, QPoint(0, 0)), control->size()) & listRect;
            if (!shown.isEmpty())
                controls << qMakePair(control, shown);
        }
        return controls;
    }

    static bool isTilesAddButton(const QAbstractButton *control) {
        for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
            if (auto *tile = qobject_cast<Cell5 *>(up))
                return tile->btnAdd == control;
        return false;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        UserDefaults::standardUserDefaults()->setBool(true, "ProductTips");
        DataBaseSimple::shareInstance()->cleanDB();
    }
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        DataBaseSimple::reset();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    void theLastRowsButtonIsClearOfTheBackToTopButton_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("screenSize");
        for (const char *kind : {"goods index", "zone list", "Taobao search"})
            for (const QSize size : {QSize(320, 480), QSize(414, 736)})
                QTest::addRow("%s %dx%d", kind, size.width(), size.height()) << QString(kind) << size;
    }
    void theLastRowsButtonIsClearOfTheBackToTopButton() {
        QFETCH(QString, kind);
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        BaseViewController *screen = open(fx, kind);
        QVERIFY(screen);
        CollectionView *cv = listOf(screen);
        ScrollBtn *top = buttonOf(screen);
        for (int round = 1; round <= 2; ++round) {
            // At the end of the list, where the wheel or a drag leaves it.
            cv->setContentOffset(cv->maximumContentOffset());
            QTRY_VERIFY(top->isVisible());
            QPushButton *button = lastRowsButton(screen);
            QVERIFY(button);
            QVERIFY(button->isVisible());
            const QRect buttonRect(button->mapTo(ui.window, QPoint(0, 0)), button->size());
            const QRect topRect(top->mapTo(ui.window, QPoint(0, 0)), top->size());
            saveScreenshot(ui.window, QStringLiteral("back-to-top-%1-%2x%3")
                                          .arg(QString(kind).replace(' ', '-'))
                                          .arg(screenSize.width())
                                          .arg(screenSize.height()));
            QVERIFY2(
                !buttonRect.intersects(topRect),
                qPrintable(QString("round %1: the row's button at y %2-%3, the back-to-top button at %4-%5")
                               .arg(round)
                               .arg(buttonRect.top())
                               .arg(buttonRect.bottom())
                               .arg(topRect.top())
                               .arg(topRect.bottom())));
            // A click there reaches it (an added tile's button stays where it is, disabled).
            QCOMPARE(ui.window->childAt(buttonRect.center()), static_cast<QWidget *>(button));
            if (button->isEnabled()) {
                QSignalSpy clicked(button, &QPushButton::clicked);
                MouseDrag::click(button, button->rect().center());
                QCOMPARE(clicked.size(), 1);
                QVERIFY(fx.probe());
                AlertView::dismissAll();
            }
            // Back to the top by the button itself, there again once the add's spinner has gone.
            QTRY_VERIFY(top->isVisible());
            MouseDrag::click(top, top->rect().center());
            QTRY_VERIFY(cv->contentOffset().y() <= 10);
            QTRY_VERIFY(!top->isVisible());
        }
    }

    // Down the list a few points at a time, past 1000: wherever the back-to-top button shows,
    // no control of the list lies under it, and a control passing its resting place takes the
    // tap there (a tile's 添至店铺 adds); the button shows at nearly every step, and a tap on it
    // still goes back to the top.
    void theButtonNeverCoversAControl_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("screenSize");
        for (const char *kind : {"goods index", "zone list", "Taobao search", "Taobao list"})
            for (const QSize size : {QSize(320, 480), QSize(375, 667)})
                QTest::addRow("%s %dx%d", kind, size.width(), size.height()) << QString(kind) << size;
    }
    void theButtonNeverCoversAControl() {
        QFETCH(QString, kind);
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        BaseViewController *screen = open(fx, kind);
        QVERIFY(screen);
        ScrollView *list = scrolledList(screen);
        ScrollBtn *top = buttonOf(screen);
        // Where the screens put it: centred 30 points in from the bottom right corner.
        const QRect resting(screenSize.width() - 50, screenSize.height() - 50, 40, 40);
        for (int round = 1; round <= 2; ++round) {
            int steps = 0, shown = 0, tapped = 0;
            const qreal end = list->maximumContentOffset().y();
            QVERIFY(end > 1500);
            for (qreal y = 1001; y <= end; y += 13) {
                list->setContentOffset(QPointF(0, y));
                QCoreApplication::processEvents();
                ++steps;
                const QRect topRect(top->mapTo(ui.window, QPoint(0, 0)), top->size());
                for (const auto &[control, rect] : shownControls(list)) {
                    QVERIFY2(
                        !top->isVisible() || !rect.intersects(topRect),
                        qPrintable(QString("round %1, offset %2: \"%3\" at %4,%5 under the button at %6,%7")
                                       .arg(round)
                                       .arg(y)
                                       .arg(control->text())
                                       .arg(rect.x())
                                       .arg(rect.y())
                                       .arg(topRect.x())
                                       .arg(topRect.y())));
                    if (!rect.intersects(resting))
                        continue;
                    const QPoint middle = rect.center();
                    QCOMPARE(ui.window->childAt(middle), static_cast<QWidget *>(control));
                    // A real tap on the first tile's add button under the resting place.
                    if (tapped == 0 && isTilesAddButton(control) && control->isEnabled()) {
                        QSignalSpy clicked(control, &QAbstractButton::clicked);
                        MouseDrag::click(ui.window, middle);
                        QCOMPARE(clicked.size(), 1);
                        QCOMPARE(list->contentOffset().y(), y);
                        QVERIFY(fx.probe());
                        AlertView::dismissAll();
                        ++tapped;
                    }
                }
                shown += top->isVisible();
            }
            if (kind != "Taobao list" && kind != "Taobao search")
                QVERIFY2(tapped == 1, "no add button passed the resting place");
            QVERIFY2(
                shown * 10 >= steps * 9,
                qPrintable(QString("round %1: shown at %2 of %3 steps").arg(round).arg(shown).arg(steps)));
            MouseDrag::click(top, top->rect().center());
            QTRY_VERIFY(list->contentOffset().y() <= 10);
            QTRY_VERIFY(!top->isVisible());
            saveScreenshot(ui.window, QStringLiteral("back-to-top-steps-%1-%2x%3")
                                          .arg(QString(kind).replace(' ', '-'))
                                          .arg(screenSize.width())
                                          .arg(screenSize.height()));
        }
    }

    // Something laid over the list (the search history, the open platform list) hides the
    // button; closed again, the button is back over the list, clear of its controls.
    void theButtonShowsOnlyOverItsList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("screenSize");
        for (const char *kind : {"goods index", "Taobao search"})
            for (const QSize size : {QSize(320, 480), QSize(375, 667)})
                QTest::addRow("%s %dx%d", kind, size.width(), size.height()) << QString(kind) << size;
    }
    void theButtonShowsOnlyOverItsList() {
        QFETCH(QString, kind);
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        BaseViewController *screen = open(fx, kind);
        QVERIFY(screen);
        ScrollView *list = scrolledList(screen);
        ScrollBtn *top = buttonOf(screen);
        list->setContentOffset(QPointF(0, 1500));
        QTRY_VERIFY(top->isVisible());
        for (int round = 1; round <= 2; ++round) {
            if (auto *index = qobject_cast<ProductIndexViewController *>(screen)) {
                index->selConditionView()->selBtn6->click();
                QTRY_VERIFY(index->sideKindView()->isShow);
                saveScreenshot(ui.window, QStringLiteral("back-to-top-under-platforms-%1x%2")
                                              .arg(screenSize.width())
                                              .arg(screenSize.height()));
                QTRY_VERIFY2(!top->isVisible(),
                             qPrintable(QString("round %1: over the platforms").arg(round)));
                // Closed by a tap on the dimmed grid beside it.
                MouseDrag::click(ui.window, QPoint(20, screenSize.height() - 20));
                QTRY_VERIFY(!index->sideKindView()->isShow);
            } else {
                auto *search = qobject_cast<ALProductSearchViewController *>(screen);
                QLineEdit *field = search->productSearchHeadView()->sb()->tf();
                MouseDrag::click(field, field->rect().center());
                QTRY_VERIFY(search->tableView()->isVisible());
                QTRY_VERIFY2(!top->isVisible(), qPrintable(QString("round %1: over the history").arg(round)));
                saveScreenshot(ui.window, QStringLiteral("back-to-top-under-history-%1x%2")
                                              .arg(screenSize.width())
                                              .arg(screenSize.height()));
                QPushButton *cancel = search->productSearchHeadView()->cancel();
                MouseDrag::click(cancel, cancel->rect().center());
                QTRY_VERIFY(!search->tableView()->isVisible());
            }
            QTRY_VERIFY2(top->isVisible(), qPrintable(QString("round %1: back over the list").arg(round)));
            const QRect topRect(top->mapTo(ui.window, QPoint(0, 0)), top->size());
            for (const auto &[control, rect] : shownControls(list))
                QVERIFY2(!rect.intersects(topRect), qPrintable(control->text()));
        }
    }
};

SF_TEST_MAIN(TestBackToTopRoom)
#include "tst_back_to_top_room.moc"
