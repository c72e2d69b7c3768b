#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/Cell5.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchHistory.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductSearchViewController.h"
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
        const QString path = kind == "Taobao search" ? kTaobao : kCatalogue;
        // Every list call heard, the last one too (the goods index may ask page 1 again as it
        // opens): a reply heard during a click lays the grid out anew under the pointer.
        if (!TestWait::until([&] { return fx.api.count(path) >= 1 && rows(screen) == 20; }, 10000) ||
            !fx.probe() || !TestWait::until([&] { return !listSending(screen); }, 10000))
            return nullptr;
        return screen;
    }
    static bool listSending(BaseViewController *screen) {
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
    static ScrollBtn *buttonOf(BaseViewController *screen) {
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->scrollBtn();
        return qobject_cast<GoodsSearchViewController *>(screen)->scrollBtn();
    }
    static int rows(BaseViewController *screen) {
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
            // Back to the top by the button itself.
            MouseDrag::click(top, top->rect().center());
            QTRY_VERIFY(cv->contentOffset().y() <= 10);
            QTRY_VERIFY(!top->isVisible());
        }
    }
};

SF_TEST_MAIN(TestBackToTopRoom)
#include "tst_back_to_top_room.moc"
