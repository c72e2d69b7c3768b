/*
 * Checks a search history kept per user in the object cache, and a search header whose merchant
 * drop-down sets the selection. The history cases add texts to one SearchHistory, save it, and
 * read the result back through the raw cache entry or a second SearchHistory. The entry's key
 * comes from the signed-in user, so signing in must come before the key is asked for. The header
 * cases need no user: they drive the widgets directly and compare its selection, title and stored
 * defaults.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "framework/UserInfo.h"
#include "goods/AdvarrayArray.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/SearchHistory.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/NavSearchBar.h"
#include "widgets/Pickfold.h"
#include "widgets/UIGridView.h"
#include "widgets/UIGridViewRow.h"

namespace {
// Waits for queued cache work first, so a save() made just before the call is visible to the read.
QJsonValue stored(const QString &key) {
    ObjectCache::sharedCache()->waitForPendingWork();
    return ObjectCache::sharedCache()->objectForKeyBlocking(key);
}
// A timeout yields a marker entry instead of an empty list, because several cases expect an empty
// list and would otherwise pass without any load. QVERIFY cannot be used here, as it returns
// without a value.
QStringList loaded(SearchHistory &history) {
    history.load();
    if (!TestWait::until([&] { return history.isLoaded(); }))
        return {"(not loaded)"};
    return history.entries();
}
} // namespace

// The per-user search history both search screens share, and the search screens' header.
class TestSearchHeaderHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Animation::setScale(0); }
    void init() {
        // Qt runs this before every data row too, so no row sees texts saved by the previous one.
        // The wait keeps the removal from overlapping with what the case stores.
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
    }
    void cleanup() { UserInfo::clear(); }

    // Searches in order -> the list shown newest first and the list stored, oldest first.
    void historyRule_data() {
        QTest::addColumn<QStringList>("searches");
        QTest::addColumn<QStringList>("newestFirst");
        QStringList eleven;
        for (int n = 1; n <= 11; ++n)
            eleven << QString("t%1").arg(n);
        // The limit is ten: adding t11 pushes out t1, leaving t11 down to t2.
        QStringList lastTen;
        for (int n = 11; n >= 2; --n)
            lastTen << QString("t%1").arg(n);
        QTest::newRow("A, B") << QStringList{"A", "B"} << QStringList{"B", "A"};
        // A repeated text moves instead of appearing twice: A, then A B, then B A in stored order,
        // which reads A, B newest first.
        QTest::newRow("A, B, A") << QStringList{"A", "B", "A"} << QStringList{"A", "B"};
        QTest::newRow("eleven: the oldest goes") << eleven << lastTen;
        QTest::newRow("blank texts are not kept") << QStringList{"A", "", "  ", "\t"} << QStringList{"A"};
        QTest::newRow("spaces around a word are kept as typed") << QStringList{" A"} << QStringList{" A"};
    }
    void historyRule() {
        QFETCH(QStringList, searches);
        QFETCH(QStringList, newestFirst);
        ApiFixture fx;
        fx.signIn();
        {
            SearchHistory history;
            QCOMPARE(loaded(history), QStringList());
            for (const QString &text : searches)
                history.add(text);
            QCOMPARE(history.newestFirst(), newestFirst);
            history.save();
        }
        // entries() and the stored array share one order, the reverse of newestFirst(): for the
        // searches A, B, A that is B, A.
        QStringList oldestFirst(newestFirst.crbegin(), newestFirst.crend());
        QCOMPARE(stored(UserInfo::cacheKey("search_history")).toArray().toVariantList(),
                 QVariant(oldestFirst).toList());
        SearchHistory again;
        QCOMPARE(loaded(again), oldestFirst);
    }

    // The list is the signed-in user's: another user starts empty; it survives a restart of the
    // cache; clearing empties it.
    void historyIsPerUser() {
        ApiFixture fx;
        UserInfo *first = fx.signIn("13800000001");
        // Kept in a variable because cacheKey() answers for the second user once that one signs
        // in.
        const QString firstKey = first->openinfo()->openid() + "_search_history";
        QCOMPARE(UserInfo::cacheKey("search_history"), firstKey);
        {
            SearchHistory history;
            loaded(history);
            history.add("连衣裙");
            history.save();
        }
        // The save has to be carried out before the shared cache is reset, or the next load might
        // have nothing to find.
        ObjectCache::sharedCache()->waitForPendingWork();
        ObjectCache::reset();
        {
            SearchHistory history;
            QCOMPARE(loaded(history), QStringList{"连衣裙"});
        }

        fx.signIn("13800000002");
        QVERIFY(UserInfo::cacheKey("search_history") != firstKey);
        SearchHistory other;
        QCOMPARE(loaded(other), QStringList());
        other.add("手机");
        other.save();
        // Had the second user's text landed in the first user's entry, the size would be 2.
        QCOMPARE(stored(firstKey).toArray().size(), 1);

        other.clear();
        QCOMPARE(other.newestFirst(), QStringList());
        other.save();
        // toArray() gives an empty array for a missing entry as well, so this holds whether an
        // empty list is stored or the entry is removed.
        QCOMPARE(stored(UserInfo::cacheKey("search_history")).toArray().size(), 0);
    }

    // Searches made before the stored list arrived join it, also when the screen went first.
    void searchesBeforeTheListArrived() {
        ApiFixture fx;
        fx.signIn();
        ObjectCache::sharedCache()->setObject(QJsonArray{"A", "B"}, UserInfo::cacheKey("search_history"));
        ObjectCache::sharedCache()->waitForPendingWork();
        ObjectCache::reset();
        {
            SearchHistory history;
            // Deliberately not waited for: C is added and saved, and the object destroyed, while A
            // and B may still be on their way.
            history.load();
            history.add("C");
            history.save();
        }
        // Polls because the history object is gone and offers no isLoaded() to wait on; the entry
        // may still read A, B at first.
        QTRY_COMPARE(stored(UserInfo::cacheKey("search_history")).toArray().toVariantList(),
                     (QVariantList{"A", "B", "C"}));
        SearchHistory again;
        again.load();
        again.add("A");
        QVERIFY(TestWait::until([&] { return again.isLoaded(); }));
        // The early A counts as the latest search, not as a duplicate to ignore: stored A, B, C
        // becomes B, C, A, which is A, C, B newest first.
        QCOMPARE(again.newestFirst(), (QStringList{"A", "C", "B"}));
    }

    // The header: the merchant button's title and look; the choices are exactly the list's
    // merchants; a tap while open closes; a choice sets `selectKey`; the drop-down is forgotten
    // after every close.
    void headerDropDown() {
        // init() empties the object cache but not the user defaults, and this case itself leaves a
        // merchant name under this key. Removing it keeps an earlier run's choice out of the title
        // check.
        UserDefaults::standardUserDefaults()->removeObjectForKey("selKey");
        QWidget window;
        window.resize(375, 667);
        ProductSearchHeadView *head = ProductSearchHeadView::instanceProductSearchHeadView(&window);
        head->setGeometry(0, 0, 375, ProductSearchHeadView::kHeight);
        head->setTitle();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(head->b2()->title(), "全部商家");
        QCOMPARE(head->b2()->property("tag").toInt(), 2);
        QVERIFY(!head->b2()->imageView()->pixmap().isNull());
        QVERIFY(head->b2()->label()->styleSheet().contains("white"));
        QVERIFY(head->sb()->tf());
        QCOMPARE(head->sb()->parentWidget(), head);

        // No list yet: an empty drop-down.
        QTest::mouseClick(head->b2(), Qt::LeftButton);
        QVERIFY(head->dropDown());
        QCOMPARE(head->dropDown()->list().size(), 0);
        QTest::mouseClick(head->b2(), Qt::LeftButton);
        QVERIFY(!head->dropDown());

        auto *merchants = Model::initModelFromDictionary<AdvarrayArray>(
            QJsonObject{{"advarray", QJsonArray{QJsonObject{{"id", "tmall"}, {"name", "天猫"}},
                                                QJsonObject{{"id", "jd"}, {"name", "京东"}},
                                                QJsonObject{{"id", "vip"}, {"name", "唯品会"}}}}},
            head);
        head->setAdvarrayArray(merchants);
        // Attached after the list is set, so the one signal counted below belongs to the click on
        // a cell.
        QSignalSpy keys(head, &ProductSearchHeadView::selectKeyChanged);
        QTest::mouseClick(head->b2(), Qt::LeftButton);
        Pickfold *drop = head->dropDown();
        QVERIFY(drop);
        QCOMPARE(head->dropType(), 2);
        QStringList shown;
        // Joining key and value lets one comparison cover ids, names and order.
        for (const auto &item : drop->list())
            shown << item->getKey() + ":" + item->getValue();
        QCOMPARE(shown, (QStringList{"tmall:天猫", "jd:京东", "vip:唯品会"}));

        UIGridViewRow *row = drop->grid()->rowView(0);
        QVERIFY(row);
        // Direct children only, so widgets nested inside a cell cannot raise the count. Index 1 is
        // then the second merchant, jd.
        const auto cells = row->contentView()->findChildren<DropCell *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(cells.size(), 3);
        MouseDrag::click(cells.at(1), cells.at(1)->rect().center());
        QCOMPARE(keys.size(), 1);
        QCOMPARE(head->selectKey(), "jd");
        QCOMPARE(head->b2()->title(), "京东");
        QVERIFY(head->b2()->label()->styleSheet().contains("white"));
        QVERIFY(!head->dropDown());
        // The selection holds the merchant's id while the defaults hold its name: jd in selectKey,
        // 京东 here.
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("selKey"), "京东");
        // The next tap opens a fresh one.
        QTest::mouseClick(head->b2(), Qt::LeftButton);
        QVERIFY(head->dropDown());
        // Closed from the drop-down's own side this time, without a tap or a choice; the header
        // must let go of its pointer on this path too.
        head->dropDown()->hideDropDown();
        QVERIFY(!head->dropDown());
    }

    // `changeBtnHide` hides and shows the back-to-results button; setHotAdv takes the cached
    // default platform.
    void headerButtons() {
        QWidget window;
        ProductSearchHeadView *head = ProductSearchHeadView::instanceProductSearchHeadView(&window);
        window.show();
        head->changeBtnHide(true);
        // isHidden() reports the button's own hidden state, so the check does not depend on the
        // window having appeared yet.
        QVERIFY(head->cancel()->isHidden());
        head->changeBtnHide(false);
        QVERIFY(!head->cancel()->isHidden());
        QCOMPARE(head->cancel()->text(), "取消");

        ObjectCache::sharedCache()->setObject(QJsonObject{{"id", "jd"}, {"name", "京东"}}, "hotAdv");
        // Called with no wait after the store, so the entry must be found even while its write is
        // pending, and both fields must be set on return.
        head->setHotAdv();
        QVERIFY(head->defAdv());
        QCOMPARE(head->defAdv()->name(), "京东");
        QCOMPARE(head->selectKey(), "jd");
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp.
SF_TEST_MAIN(TestSearchHeaderHistory)
#include "tst_search_header_history.moc"
