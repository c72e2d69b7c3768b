/*
 * Drives the category bar, the goods list header, the search widgets and the catalogue index
 * request, and checks what they display and publish. A bar test gets its widget from bar(), hands
 * it entries through reload(), acts on it by click or call, and then compares the places that must
 * agree: the published key, the marked buttons, the isSel flags of the entries and the scroll
 * offset. The entries come from small builders with predictable ids. Screen size, a stored default
 * and the host widget outlive a single test function, so init() and cleanup() reset them in
 * between.
 */
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/Action.h"
#include "framework/BaseViewModel.h"
#include "framework/SceneModel.h"
#include "goods/Advarray.h"
#include "goods/AdvarrayArray.h"
#include "goods/Banner.h"
#include "goods/BtnSv.h"
#include "goods/CategoryArray.h"
#include "goods/CategoryCell.h"
#include "goods/KindView.h"
#include "goods/ProductHeadView.h"
#include "goods/ProductIndex.h"
#include "goods/ProductIndexRequest.h"
#include "goods/SearchBar1.h"
#include "goods/SearchBarButton.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SearchTableViewCell.h"
#include "goods/SelTypeCell1.h"
#include "goods/SelTypeCell2.h"
#include "goods/category.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "support/ApiFixture.h"
#include "support/DropChoice.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/NavSearchBar.h"
#include "widgets/Palette.h"
#include "widgets/Pickfold.h"
#include "widgets/UIGridViewRow.h"

namespace {
// Names of 2 to 5 characters, so the row has buttons of several widths.
QString nameAt(int i) {
    // The index wraps after seven names, so a list of 12 repeats names while its ids stay
    // distinct: nameAt(7) is nameAt(0) again.
    static const QStringList names{"女装", "男装鞋包", "母婴", "美妆护肤品", "数码", "家居百货", "食品"};
    return names.at(i % names.size());
}

// A screen of a class no search screen belongs to.
class OtherScreen : public ViewController {
    Q_OBJECT
};
} // namespace

// The category bar, the goods list header and the search widgets, offscreen.
class TestCatalogueWidgets : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_host;

    // Ids count from 1 and indexes from 0, so the entry at index 4 has id "5". The prefix goes
    // before both id and name and keeps a second list apart from the first: "n" gives "n1" and
    // "n女装". The parent owns the entries and decides how long they live.
    QList<QObject *> categories(int n, QObject *parent, const QString &prefix = {}) {
        QList<QObject *> list;
        for (int i = 0; i < n; ++i) {
            auto *c = new category(parent);
            c->setId(prefix + QString::number(i + 1));
            c->setName(prefix + nameAt(i));
            list << c;
        }
        return list;
    }
    QList<QObject *> platforms(int n, QObject *parent) {
        QList<QObject *> list;
        for (int i = 0; i < n; ++i) {
            auto *a = new Advarray(parent);
            a->setId(QStringLiteral("p%1").arg(i + 1));
            a->setName(QStringLiteral("平台%1").arg(i + 1));
            list << a;
        }
        return list;
    }
    // Tries category first and takes whatever is left for an Advarray without checking the cast,
    // so the entry must be non-null and of one of these two types.
    static bool isSel(QObject *entry) {
        if (auto *c = qobject_cast<category *>(entry))
            return c->isSel();
        return qobject_cast<Advarray *>(entry)->isSel();
    }
    // A bar at the top of a shown host view of the screen's size.
    KindView *bar(Banner *banner = nullptr) {
        // A second call within one test replaces the host and destroys the former one with its
        // children, so a bar from an earlier call must not be used afterwards.
        m_host = std::make_unique<QWidget>();
        m_host->resize(Screen::size());
        KindView *kv = KindView::instanceKindView(m_host.get());
        kv->setBanner(banner);
        m_host->show();
        return kv;
    }
    static QList<BtnSv *> rowButtons(KindView *kv) {
        // Asks the content view for its real children rather than reading mBtnArray, so buttons
        // left over from an earlier reload are counted too.
        return kv->sv->contentView()->findChildren<BtnSv *>(Qt::FindDirectChildrenOnly);
    }
    static QList<BtnSv *> selected(KindView *kv) {
        QList<BtnSv *> on;
        for (BtnSv *b : kv->mBtnArray)
            if (b->isSelected())
                on << b;
        return on;
    }
    // Open needs both signs at once: the pull-down button's "selected" property and the dimming
    // view placed beside the bar in the same parent. !open() already holds when one of them is
    // gone.
    static bool open(KindView *kv) {
        return kv->btn->property("selected").toBool() &&
               kv->dimmingView()->parentWidget() == kv->parentWidget();
    }

private slots:
    // The tests compare frames right after a click or show(), without waiting, so animations must
    // take no time.
    void initTestCase() { Animation::setScale(0); }
    // Runs before each test function and each data row. Screen size and defaults are shared by the
    // whole process, so a test that sets 414 x 736 would otherwise change the one after it.
    void init() {
        Screen::setSize({320, 568});
        UserDefaults::standardUserDefaults()->removeObjectForKey("selKey");
    }
    void cleanup() { m_host.reset(); }

    // The expected numbers follow from three cells a row, rows of 44 points at width 320 scaled by
    // width / 320, and cells of (width − 2) / 3. For 7 entries on 320 that is 3 rows x 44 = 132,
    // with cells of 318 / 3 = 106.
    void gridGeometry_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("entries");
        QTest::addColumn<qreal>("gridHeight");
        QTest::addColumn<qreal>("cellWidth");
        QTest::addColumn<qreal>("cellHeight");
        QTest::newRow("7 on 320: three rows") << QSize(320, 568) << 7 << 132.0 << 106.0 << 44.0;
        // Rows are 44 x 375 / 320 = 51.5625 high and the grid 154.6875, which the frame checks
        // round to 155.
        QTest::newRow("7 on 375: 132 x ratio")
            << QSize(375, 667) << 7 << 132.0 * 375 / 320 << 373.0 / 3 << 44.0 * 375 / 320;
        // 40 entries need 14 rows, or 616 points. The cap is the screen height less the 44 of the
        // bar: 568 − 44 = 524.
        QTest::newRow("40 on 568 high: capped at 524") << QSize(320, 568) << 40 << 524.0 << 106.0 << 44.0;
        QTest::newRow("3 on 414: one row")
            << QSize(414, 736) << 3 << 44.0 * 414 / 320 << 412.0 / 3 << 44.0 * 414 / 320;
    }
    void gridGeometry() {
        QFETCH(QSize, screen);
        QFETCH(int, entries);
        QFETCH(qreal, gridHeight);
        QFETCH(qreal, cellWidth);
        QFETCH(qreal, cellHeight);
        Screen::setSize(screen);
        KindView *kv = bar();
        kv->reload(categories(entries, kv));
        QVERIFY2(qAbs(kv->gridHeight() - gridHeight) < 0.01, qPrintable(QString::number(kv->gridHeight())));
        QCOMPARE(kv->smallFrame(), QRect(0, 0, screen.width(), 44));
        QCOMPARE(kv->bigFrame(), QRect(0, 0, screen.width(), int(std::lround(gridHeight)) + 44));
        const QSizeF cell = kv->sizeForItem(kv->cv, {0, 0});
        QVERIFY(qAbs(cell.width() - cellWidth) < 0.01);
        QVERIFY(qAbs(cell.height() - cellHeight) < 0.01);
        // The footer's 20 points are not part of gridHeight(): three rows give 132 and not 152.
        QCOMPARE(kv->referenceSizeForFooter(kv->cv, 0), QSizeF(screen.width(), 20));

        // Opened, the grid lays out three a row under the bar.
        kv->show();
        QCOMPARE(kv->geometry(), kv->bigFrame());
        QCOMPARE(kv->cv->geometry(), QRect(0, 44, screen.width(), int(std::lround(gridHeight))));
        QCOMPARE(kv->cv->numberOfItems(0), entries);
        if (entries > 3)
            QCOMPARE(kv->cv->frameForItem({0, 3}).top(), kv->cv->frameForItem({0, 0}).bottom());
        QCOMPARE(kv->cv->frameForItem({0, 1}).top(), kv->cv->frameForItem({0, 0}).top());
        QVERIFY(kv->cv->frameForItem({0, 2}).right() <= screen.width() + 0.01);
    }

    // Pins a running layout in which each frame after the first depends on the widths before it:
    // the second button starts at 20 + 40 + 10 = 70, the third at 70 + 70 + 10 = 150.
    void rowLayout() {
        KindView *kv = bar();
        const QList<QObject *> entries = categories(7, kv);
        kv->reload(entries);
        const QList<BtnSv *> buttons = kv->mBtnArray;
        QCOMPARE(buttons.size(), 7);
        // Names of 2, 4, 2, 5, 2, 4 and 2 characters: 15 points a character and 10 more wide,
        // 10 apart, the first 20 in.
        const QList<QRect> frames{{20, 0, 40, 44},  {70, 0, 70, 44},  {150, 0, 40, 44}, {200, 0, 85, 44},
                                  {295, 0, 40, 44}, {345, 0, 70, 44}, {425, 0, 40, 44}};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons.at(i)->geometry(), frames.at(i));
            QCOMPARE(buttons.at(i)->x, qreal(frames.at(i).x()));
            QCOMPARE(buttons.at(i)->text(), nameAt(i));
            QCOMPARE(buttons.at(i)->property("tag").toInt(), 20000 + i);
        }
        // 40 to spare after the last.
        QCOMPARE(kv->sv->contentSize(), QSizeF(505, 44));
        saveScreenshot(m_host.get(), "kindview_row");
    }

    // With no banner, reload() itself makes the choice: the first entry gets the key, the button
    // mark, the larger font and isSel.
    void withoutABannerTheFirstEntryIsChosen() {
        KindView *kv = bar();
        const QList<QObject *> entries = categories(7, kv);
        kv->reload(entries);
        QCOMPARE(kv->selectKey(), QString("1"));
        QCOMPARE(selected(kv), QList<BtnSv *>{kv->mBtnArray.first()});
        QCOMPARE(kv->mBtnArray.first()->font().pixelSize(), 17);
        QCOMPARE(kv->mBtnArray.at(1)->font().pixelSize(), 14);
        QVERIFY(isSel(kv->arrData.first()));
        QVERIFY(!isSel(kv->arrData.at(1)));
        QCOMPARE(kv->sv->contentOffset(), QPointF(0, 0)); // x 20 scrolls to x − 20
    }

    // A banner's category is highlighted in the row and in the data, yet the key stays empty and
    // the row does not scroll. Code that reads selectKey() must therefore cope with a marked entry
    // and no key.
    void aBannerMarksItsCategoryWithoutChoosingIt() {
        Banner banner;
        banner.setCategoryid("3");
        KindView *kv = bar(&banner);
        const QList<QObject *> entries = categories(7, kv);
        kv->reload(entries);
        QVERIFY(kv->selectKey().isEmpty());
        QCOMPARE(selected(kv), QList<BtnSv *>{kv->mBtnArray.at(2)});
        QVERIFY(isSel(kv->arrData.at(2)));
        QVERIFY(!isSel(kv->arrData.first()));
        // Choosing the third button would have scrolled to 150 − 160 + 40 / 2 = 10, so an offset
        // of 0 tells marking from choosing.
        QCOMPARE(kv->sv->contentOffset(), QPointF(0, 0)); // not scrolled
        // Platform lists are marked by the banner's category id too.
        Banner byPlatform;
        byPlatform.setCategoryid("p2");
        KindView *pv = bar(&byPlatform);
        const QList<QObject *> list = platforms(3, pv);
        pv->reload(list);
        QVERIFY(isSel(pv->arrData.at(1)));
        QVERIFY(pv->selectKey().isEmpty());
    }

    // Two rules share this table. Up to a quarter of the screen width the offset is x − 20; beyond
    // it the button is centred, at x − W / 2 + width / 2.
    void choosingScrollsTheRow_data() {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<qreal>("offset");
        QTest::newRow("x 40: to x - 20") << 40.0 << 40.0 << 320 << 20.0;
        // The boundary itself belongs to the first rule. Centring would give 80 − 160 + 20 = −60
        // instead of 60.
        QTest::newRow("x 80 = W/4: to x - 20") << 80.0 << 40.0 << 320 << 60.0;
        QTest::newRow("x 400, width 70: centred") << 400.0 << 70.0 << 320 << 275.0;
        // A quarter of 375 is 93.75, so 100 is already centred: 100 − 187.5 + 20 = −67.5. The
        // function returns the negative offset as it is.
        QTest::newRow("x 100 on 375: centred, not clamped") << 100.0 << 40.0 << 375 << -67.5;
    }
    void choosingScrollsTheRow() {
        QFETCH(qreal, x);
        QFETCH(qreal, width);
        QFETCH(int, screenWidth);
        QTEST(KindView::rowOffsetFor(x, width, screenWidth), "offset");
    }

    void aTapChoosesItsEntry() {
        KindView *kv = bar();
        const QList<QObject *> entries = categories(12, kv);
        kv->reload(entries);
        // Created after reload(), whose own choice of the first entry would otherwise count as one
        // more signal.
        QSignalSpy keys(kv, &KindView::selectKeyChanged);
        // The fifth button (x 295 on a 320 screen) is centred: 295 − 160 + 40 / 2.
        kv->sv->setContentOffset({0, 0});
        BtnSv *fifth = kv->mBtnArray.at(4);
        QCOMPARE(fifth->x, 295.0);
        fifth->click();
        QCOMPARE(kv->selectKey(), QString("5"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(kv->sv->contentOffset(), QPointF(155, 0));
        QCOMPARE(selected(kv), QList<BtnSv *>{fifth});
        QCOMPARE(fifth->font().pixelSize(), 17);
        QCOMPARE(kv->mBtnArray.first()->font().pixelSize(), 14);
        // Checks the whole list and not just index 4, so a mark left on the first entry, which
        // reload() had set, is caught.
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(isSel(kv->arrData.at(i)), i == 4);
        // The same entry again is published again.
        fifth->click();
        QCOMPARE(keys.size(), 2);
    }

    void aSecondReloadLeavesOneButtonPerCurrentEntry() {
        KindView *kv = bar();
        kv->reload(categories(7, kv));
        const QList<QObject *> fewer = categories(3, kv, "n");
        kv->reload(fewer);
        QCOMPARE(kv->mBtnArray.size(), 3);
        // mBtnArray is right at once, but the old buttons may remain children of the content view
        // until the event loop has deleted them, so this check waits.
        QTRY_COMPARE(rowButtons(kv).size(), 3);
        QCOMPARE(kv->selectKey(), QString("n1"));
        QCOMPARE(kv->arrDataSource.size(), 3);
        QCOMPARE(kv->cv->numberOfItems(0), 3);
        kv->mBtnArray.at(2)->click();
        QCOMPARE(kv->selectKey(), QString("n3"));
        QVERIFY(isSel(kv->arrData.at(2)));
        QCOMPARE(kv->sv->contentSize().width(), kv->mBtnArray.last()->x + kv->mBtnArray.last()->width() + 40);
        QVERIFY(qAbs(kv->gridHeight() - 44) < 0.01);

        // An empty list builds nothing: the bar stays as it was.
        kv->reload({});
        QCOMPARE(kv->mBtnArray.size(), 3);
        QCOMPARE(kv->selectKey(), QString("n3"));
    }

    // The bar does not own its entries, so they can disappear between two reloads. The reload and
    // the next tap must work without touching the old list, for example to clear its marks.
    void aChoiceOutlivesTheOldListsEntries() {
        KindView *kv = bar();
        auto *owner = new QObject;
        kv->reload(categories(4, owner));
        auto *next = new QObject;
        const QList<QObject *> entries = categories(4, next, "m");
        delete owner; // the view model dropped its old list
        kv->reload(entries);
        kv->mBtnArray.at(1)->click();
        QCOMPARE(kv->selectKey(), QString("m2"));
        // The bar still holds these entries until cleanup(), so no further call on it may follow
        // here.
        delete next;
    }

    void theGridOpensOverADimmedScreenAndTheDimmingCloses() {
        KindView *kv = bar();
        const QList<QObject *> entries = categories(7, kv);
        kv->reload(entries);
        QVERIFY(!kv->dimmingView()->isVisible());
        kv->btn->click();
        QVERIFY(open(kv));
        // Just below the bar in its superview, at half black.
        const QObjectList siblings = kv->parentWidget()->children();
        // Qt keeps a widget's children in stacking order, later ones on top. One index before the
        // bar means the dimming view covers the other siblings but neither the bar nor the grid
        // inside it.
        QCOMPARE(siblings.indexOf(kv->dimmingView()) + 1, siblings.indexOf(kv));
        QCOMPARE(kv->dimmingView()->alpha(), 0.5);
        QCOMPARE(kv->dimmingView()->geometry(), QRect(0, 0, 320, 568));
        QVERIFY(!kv->sv->isVisible());
        QVERIFY(kv->lbSelType->isVisible());
        saveScreenshot(m_host.get(), "kindview_open");

        MouseDrag::click(m_host.get(), {160, 400}); // on the dimming view, under the grid
        QVERIFY(!open(kv));
        QVERIFY(kv->dimmingView()->parentWidget() != kv->parentWidget());
        QCOMPARE(kv->geometry(), kv->smallFrame());
        QCOMPARE(kv->cv->geometry(), QRect(0, 44, 320, 0));
        QVERIFY(kv->sv->isVisible());
        QVERIFY(!kv->lbSelType->isVisible());
        QCOMPARE(kv->selectKey(), QString("1")); // nothing chosen

        // The pull-down button opens and closes.
        kv->btn->click();
        QVERIFY(open(kv));
        kv->btn->click();
        QVERIFY(!open(kv));
    }

    void aChipChoosesItsEntryAndClosesTheGrid() {
        KindView *kv = bar();
        const QList<QObject *> entries = categories(7, kv);
        kv->reload(entries);
        kv->btn->click();
        // Item 5 is the third chip of the second row and belongs to the sixth entry, hence key "6"
        // below.
        auto *chip = qobject_cast<SelTypeCell2 *>(kv->cv->cellForItem({0, 5}));
        QVERIFY(chip);
        QCOMPARE(chip->lbTitle->text(), nameAt(5));
        MouseDrag::click(chip, chip->rect().center());
        QCOMPARE(kv->selectKey(), QString("6"));
        QCOMPARE(selected(kv), QList<BtnSv *>{kv->mBtnArray.at(5)});
        QVERIFY(!open(kv));
        QVERIFY(isSel(kv->arrData.at(5)));
        // Opened again, the grid marks the chosen chip.
        kv->show();
        auto *chosen = qobject_cast<SelTypeCell2 *>(kv->cv->cellForItem({0, 5}));
        // isVisibleTo asks whether the mark would show if its chip did, so the result depends on
        // the mark's own state and not on the window's.
        QVERIFY(chosen && chosen->imgSel->isVisibleTo(chosen));
        auto *other = qobject_cast<SelTypeCell2 *>(kv->cv->cellForItem({0, 0}));
        QVERIFY(other && !other->imgSel->isVisibleTo(other));
    }

    // refreshSelBtn takes an index and changes the look of the row alone. Afterwards the fourth
    // button is marked while key and isSel still name the first entry, so it is no substitute for
    // a choice.
    void refreshSelBtnOnlyMarksTheButton() {
        KindView *kv = bar();
        const QList<QObject *> entries = categories(5, kv);
        kv->reload(entries);
        kv->refreshSelBtn(3);
        QCOMPARE(selected(kv), QList<BtnSv *>{kv->mBtnArray.at(3)});
        QCOMPARE(kv->selectKey(), QString("1"));
        QVERIFY(!isSel(kv->arrData.at(3)));
        QVERIFY(isSel(kv->arrData.first()));
    }

    void categoryCells() {
        ApiFixture fx;
        FakeCatalogue *cat = FakeCatalogue::of(fx.api);
        // Declared before the cell, so on leaving the function the cell is destroyed first and its
        // category after it.
        QObject owner;
        auto *c = Model::initModelFromDictionary<category>(cat->categories.first(), &owner);
        c->setIsSel(true);
        SelTypeCell1 one;
        one.resize(106, 44);
        one.reloadNewData(c);
        QVERIFY(one.imgSel->isVisibleTo(&one));
        QVERIFY(one.vSelBg->isVisibleTo(&one));
        // The picture arrives through the event loop, so the check polls instead of looking once.
        QTRY_VERIFY(!one.imgBg->pixmap().isNull());
        c->setIsSel(false);
        one.reloadNewData(c);
        QVERIFY(!one.imgSel->isVisibleTo(&one));
        QVERIFY(!one.vSelBg->isVisibleTo(&one));

        CategoryCell *grid = CategoryCell::instanceCategoryCell();
        grid->reload(c);
        QCOMPARE(grid->titleView->text(), c->name());
        QCOMPARE(grid->titleView->textFormat(), Qt::PlainText);
        QTRY_VERIFY(!grid->imgView->pixmap().isNull());
        delete grid;
    }

    // keys and texts run in parallel, and choose is an index into both. The tag picks the header
    // button: 1 category, 2 platform, 3 sort.
    void headerDropDowns_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("choose");
        // The entry for all categories carries the key "1", while the one for all platforms below
        // carries an empty key.
        QTest::newRow("category: all first, id 1")
            << 1 << QStringList{"1", "c1", "c2"} << QStringList{"全部分类", "女装", "男装"} << 0;
        QTest::newRow("platform: all first, no id")
            << 2 << QStringList{"", "p1", "p2", "p3"} << QStringList{"全部电商", "平台1", "平台2", "平台3"}
            << 0;
        QTest::newRow("platform: a platform") << 2 << QStringList{"", "p1", "p2", "p3"}
                                              << QStringList{"全部电商", "平台1", "平台2", "平台3"} << 2;
        QTest::newRow("sort: eight choices")
            << 3 << QStringList{"default", "new",        "hot",       "commrate",
                                "volume",  "couponrate", "pricedesc", "priceasc"}
            << QStringList{"默认排序", "最新", "最热", "佣金率", "销量", "折扣率", "价格高至低", "价格低至高"}
            << 5;
    }
    void headerDropDowns() {
        QFETCH(int, tag);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, texts);
        QFETCH(int, choose);
        m_host = std::make_unique<QWidget>();
        m_host->resize(Screen::size());
        ProductHeadView *head = ProductHeadView::instanceProductHeadView(m_host.get());
        head->move(0, 64);
        QObject owner;
        auto *cats = new CategoryArray(&owner);
        QList<CategoryEntry *> list;
        for (const auto &[id, name] : {std::pair{"c1", "女装"}, std::pair{"c2", "男装"}}) {
            auto *c = new category(cats);
            c->setId(id);
            c->setName(QString::fromUtf8(name));
            list << c;
        }
        cats->setCategory(list);
        auto *advs = new AdvarrayArray(&owner);
        QList<Advarray *> platformList;
        for (QObject *a : platforms(3, advs))
            platformList << qobject_cast<Advarray *>(a);
        advs->setAdvarray(platformList);
        // The lists have to be in place before a button is pressed, because the drop-down that the
        // press opens offers their entries.
        head->categoryArray = cats;
        head->advarrayArray = advs;
        head->setTitle(QStringLiteral("全部分类"));
        QCOMPARE(head->b1->title(), QString("全部分类"));
        QCOMPARE(head->b2->title(), QString("全部电商"));
        QCOMPARE(head->b3->title(), QString("默认排序"));
        m_host->show();

        DropButton *button = tag == 1 ? head->b1 : tag == 2 ? head->b2 : head->b3;
        button->click();
        QCOMPARE(head->dropType, tag);
        QVERIFY(head->dropDown);
        QStringList shownKeys, shownTexts;
        for (const auto &item : head->dropDown->list()) {
            shownKeys << item->getKey();
            shownTexts << item->getValue();
        }
        QCOMPARE(shownKeys, keys);
        QCOMPARE(shownTexts, texts);

        // Choosing a cell titles the button and publishes the key.
        QSignalSpy published(head, &ProductHeadView::selectKeyChanged);
        DropCell *cell = dropChoice(head->dropDown, choose);
        QVERIFY(cell);
        MouseDrag::click(cell, cell->rect().center());
        // The signal count matters most for the empty platform key: a null and an empty QString
        // compare equal, so the key check alone would pass without a choice.
        QCOMPARE(published.size(), 1);
        QCOMPARE(head->selectKey(), keys.at(choose));
        QCOMPARE(button->title(), texts.at(choose));
        QVERIFY(!head->dropDown);
    }

    void aSecondPressClosesTheOpenDropDown() {
        m_host = std::make_unique<QWidget>();
        m_host->resize(Screen::size());
        ProductHeadView *head = ProductHeadView::instanceProductHeadView(m_host.get());
        head->setTitle(QStringLiteral("全部分类"));
        m_host->show();
        head->b3->click();
        QPointer<Pickfold> first = head->dropDown;
        QVERIFY(first);
        QPointer<QWidget> panel = first->mView();
        // Called directly, because the open panel lies in front of the button and would take a
        // mouse press, as the last part of this test shows.
        head->selectClicked(head->b3);
        QVERIFY(!head->dropDown);
        QTRY_VERIFY(!panel);
        // isNull and not isEmpty: an empty key is a valid choice, all platforms, and null means
        // that nothing was chosen.
        QVERIFY(head->selectKey().isNull());
        QCOMPARE(head->b3->title(), QString("默认排序"));
        // Pressed where the button is while open, the panel in front closes without a choice.
        head->b2->click();
        QVERIFY(head->dropDown);
        panel = head->dropDown->mView();
        // The header was not moved in this test, so the button's own geometry also serves as a
        // position in the host.
        MouseDrag::click(m_host.get(), head->b2->geometry().center());
        QTRY_VERIFY(!panel);
        QVERIFY(!head->dropDown);
        QVERIFY(head->selectKey().isNull());
    }

    void searchButton() {
        Screen::setSize({375, 667});
        SearchBarButton *button = SearchBarButton::instanceSearchBarButton();
        button->resize(240, 30);
        QCOMPARE(button->btn->property("cornerRadius").toDouble(), 15.0);
        QVERIFY(!button->img->pixmap().isNull());
        // A screen of another kind: the tap only flips isClick.
        Storyboard *board = Storyboard::storyboardWithName("CatalogueWidgets");
        board->registerViewController<OtherScreen>("OtherScreen");
        // The segue and its target are registered, so a button that ignored the kind of screen
        // could present it. That gives the later check for no presented controller its force.
        board->registerViewController<OtherScreen>("ProductSearchViewController");
        board->registerSegue("OtherScreen", "ProductSearchViewController", "ProductSearchViewController",
                             StoryboardSegue::Modal);
        std::unique_ptr<ViewController> other(board->instantiateViewControllerWithIdentifier("OtherScreen"));
        button->setVc(other.get());
        QVERIFY(!button->isClick);
        QTest::mouseClick(button->btn, Qt::LeftButton);
        QVERIFY(button->isClick);
        QVERIFY(!other->presentedViewController());
        QTest::mouseClick(button->btn, Qt::LeftButton);
        QVERIFY(!button->isClick);
        // Without a screen as well.
        button->setVc(nullptr);
        button->searchBarBtnClick();
        QVERIFY(button->isClick);
        delete button;
    }

    void searchRowAndNoResultCell() {
        Screen::setSize({414, 736});
        SearchTableViewCell row(QStringLiteral("searchCell"));
        QCOMPARE(row.reuseIdentifier(), QString("searchCell"));
        // The line takes its width from Screen, since the row has not been resized yet. It fills
        // the last half point of a 45 point row: 44.5 + 0.5 = 45.
        QCOMPARE(row.lineFrame(), QRectF(0, 44.5, 414, 0.5));
        QCOMPARE(SearchTableViewCell::lineColor(), Palette::separator);
        QVERIFY(row.line->isVisibleTo(&row));
        row.line->hide();
        QVERIFY(!row.line->isVisibleTo(&row));
        row.line->show();
        row.resize(414, 45);
        row.textLabel()->setText(QStringLiteral("<b>连衣裙</b>"));
        QCOMPARE(row.textLabel()->textFormat(), Qt::PlainText);
        // The line is drawn grey across the row's bottom.
        const QImage shot = row.grab().toImage();
        QCOMPARE(shot.pixelColor(200, 44), Palette::separator);

        SearchNoResultCell *none = SearchNoResultCell::instanceSearchNoResultCell();
        QCOMPARE(none->reuseIdentifier(), QString("SearchNoResultCell"));
        QVERIFY(!none->img->pixmap().isNull());
        QVERIFY(!none->lbText->text().isEmpty());
        saveScreenshot(none, "search_no_result");
        delete none;

        SearchBar1 *bar = SearchBar1::instanceSearchBar();
        QVERIFY(bar->sb);
        QCOMPARE(bar->sb->parentWidget(), bar);
        delete bar;
    }

    void catalogueIndexCall() {
        ApiFixture fx;
        fx.signIn();
        BaseViewModel *vm = SceneModel::create<BaseViewModel>();
        auto *request = Request::create<ProductIndexRequest>(vm);
        QCOMPARE(request->PATH(), QString("/dt/sys/item/index/v1"));
        vm->SEND_NO_CACHE_ACTION(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        // An outcome may also be a failure, so success is checked on its own before the output is
        // read.
        QVERIFY(request->succeed());
        auto *index = Model::initModelFromDictionary<ProductIndex>(request->output(), vm);
        QCOMPARE(index->bannerArray().size(), FakeCatalogue::of(fx.api)->banners.size());
        QCOMPARE(index->categoryArray().size(), 12);
        QCOMPARE(index->categoryArray().first()->name(), QString("女装"));
        QCOMPARE(index->bannerArray().at(1)->categoryid(), QString("5"));
        QCOMPARE(ProductIndex::goodsList_class(), &Banner::staticMetaObject);
        delete vm;
    }
};

// The .moc include has to follow the classes: they carry Q_OBJECT inside a .cpp file, so their
// generated code is compiled in right here.
SF_TEST_MAIN(TestCatalogueWidgets)
#include "tst_catalogue_widgets.moc"
