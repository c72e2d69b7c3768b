#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <optional>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/AppSettings.h"
#include "framework/UserInfo.h"
#include "goods/SearchHistory.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/store/DataDir.h"
#include "platform/store/LocalDatabase.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "services/Product.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/RegisteredScreens.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"

// Every screen of the storyboard against replies in the shapes a wrong, old or new server sends:
// each screen is opened through its real path with its opener's records, then pulled and tapped
// while one of the paths it calls answers by a seeded rule (fakeapi/ReplyMutator.h). A case
// passes when nothing crashes or hangs, no amount shows as "nan", "inf", an exponent or a
// binary-float artefact, no alert is empty, raw JSON or out of reach, the signed-in record and
// token survive, nothing else stored is lost or touched by a reply that failed (the object
// cache's entries, the browse record) and the user can go back.
//
// The suite runs a fixed list of cases (one rule a screen on all its paths);
// SHOPFRONT_SHAPES_SEEDS=N runs every rule with N seeds (from SHOPFRONT_SHAPES_FIRST_SEED, else 1)
// on all the screen's paths and on each alone; SHOPFRONT_SHAPES_CASE="<screen> <path or *> <rule> <seed>"
// runs one case (each failure prints its command).
namespace {
struct ShapeCase {
    QString path; // "*": every path
    ReplyMutator mutator;
};

QString caseLine(const QString &screen, const QString &path, const ReplyMutator &m) {
    return QStringLiteral("%1 %2 %3 %4").arg(screen, path, ReplyMutator::nameOf(m.rule())).arg(m.seed());
}

// What a person reads: the texts of the visible labels, fields and buttons of a widget tree.
QStringList shownTexts(QWidget *root) {
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            out << label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            out << edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            out << button->text();
    }
    return out;
}

// An amount or count as no person should read it.
bool looksLikeARawNumber(const QString &text) {
    static const QRegularExpression raw(
        QStringLiteral(R"((?i)(\bnan\b|\binf(inity)?\b|\d[eE][+-]?\d|\d\.\d*(0000\d|9999\d)))"));
    return raw.match(text).hasMatch();
}

// The names under which screens keep their copies in the object cache, each account its own.
const QStringList &cachedNames() {
    static const QStringList names = {
        "indexBanner", "indexZhuanqu", "indexProductArray", "indexMoreItemArray", "huodong",
        "hongBao",     "orderArray",   "bankInfoArray",     "goodsArray",         SearchHistory::kName};
    return names;
}
// Entries that no reply of the signed-in account may touch: another account's copies and a key
// of no screen.
QMap<QString, QJsonValue> foreignEntries() {
    QMap<QString, QJsonValue> out;
    for (const QString &name : cachedNames())
        out.insert("walk-other-account_" + name, QJsonArray{QJsonObject{{"kept", name}}});
    out.insert("walk.kept", QStringLiteral("kept"));
    return out;
}
// Rules under which no reply succeeds. Not the stall: on a loaded machine its late answer can
// still come before the app's deadline fires, and then it is a success.
bool failsEveryReply(ReplyMutator::Rule rule) {
    return rule >= ReplyMutator::Status500Json && rule != ReplyMutator::Stall;
}

// What the app keeps beside the signed-in record: the object cache's files and the browse
// record's rows, as they are on disk once the cache's pending writes are done.
struct StoredState {
    QMap<QString, QByteArray> cache;  // file name -> contents
    QMap<QString, QByteArray> record; // openiid -> stored item

    static StoredState now() {
        StoredState s;
        ObjectCache *cache = ObjectCache::sharedCache();
        cache->waitForPendingWork();
        const QDir dir(cache->folder());
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                s.cache.insert(name, file.readAll());
        }
        LocalDatabase db(DataDir::filePath("Documents/RecordList.db"));
        for (const QVariantList &row : db.exec("select openiid, data from RecordList").rows)
            s.record.insert(row.value(0).toString(), row.value(1).toByteArray());
        return s;
    }
};

// The key a cache file holds, where the walk knows it.
QString keyOfFile(const QString &file) {
    QStringList keys = foreignEntries().keys();
    keys << "UserInfo"
         << "defaultUserid"
         << "defaultUserAvatar";
    for (const char *list : {"defaultcategory", "categoryArray", "advarrayArray", "hotAdv"})
        keys << QString::fromLatin1(list) << "AL" + QString::fromLatin1(list);
    for (const QString &name : cachedNames())
        keys << UserInfo::cacheKey(name);
    ObjectCache *cache = ObjectCache::sharedCache();
    for (const QString &key : keys)
        if (QFileInfo(cache->filePathForKey(key)).fileName() == file)
            return key;
    return "the file " + file;
}

// Labels that show a text of the user's own as the server holds it (a mobile number, a WeChat
// id, an e-mail address), not an amount or a count: "1e3" there is the server's text, no float.
bool isTheUsersOwnText(const QString &text) {
    for (const char *label : {"手机号：", "微信号：", "邮箱地址："})
        if (text.startsWith(QString::fromUtf8(label)))
            return true;
    return false;
}

// A screen's opening with the case's rule armed where the screen's own calls start.
class Walk : public ScreenWalk {
public:
    Walk(const ScreenRow &row, std::optional<ShapeCase> shape) : ScreenWalk(row), m_shape(std::move(shape)) {
        seedStored(row.who != ScreenRow::SignedOut);
    }
    ~Walk() override { fx.api.stopMutating(); }

    // Stored data that the case must keep: another account's cached copies, a key of no screen
    // and, signed in, a browse record of a Taobao item the lists show and one they do not.
    void seedStored(bool signedIn) {
        ObjectCache *cache = ObjectCache::sharedCache();
        const QMap<QString, QJsonValue> foreign = foreignEntries();
        for (auto it = foreign.begin(); it != foreign.end(); ++it)
            cache->setObject(it.value(), it.key());
        if (!signedIn)
            return;
        QJsonObject unknown = FakeCatalogue::of(fx.api)->taobao.first();
        unknown.insert("openiid", "WALK0001");
        unknown.insert("title", "浏览记录里的宝贝");
        DataBaseSimple *record = DataBaseSimple::shareInstance();
        for (const QJsonObject &item : {FakeCatalogue::of(fx.api)->taobao.first(), unknown}) {
            std::unique_ptr<Product> product(Model::initModelFromDictionary<Product>(item));
            record->deleteDBWithProduct(product.get());
            record->insertIntoDB(product.get());
            m_seededRecord << product->openiid();
        }
    }

    // What is wrong with the stored data now against what it was when the case began.
    QStringList storedFaults() const {
        QStringList out;
        const StoredState now = StoredState::now();
        ObjectCache *cache = ObjectCache::sharedCache();
        const QMap<QString, QJsonValue> foreign = foreignEntries();
        for (auto it = foreign.begin(); it != foreign.end(); ++it)
            if (cache->objectForKeyBlocking(it.key()) != it.value())
                out << QStringLiteral("the cached %1 was lost or replaced").arg(it.key());
        // The user's own searches are theirs to change; nothing else is written from a reply
        // that failed.
        const bool allFailed = m_shape && m_shape->path == "*" && failsEveryReply(m_shape->mutator.rule());
        const QString searches =
            QFileInfo(cache->filePathForKey(UserInfo::cacheKey(SearchHistory::kName))).fileName();
        for (auto it = m_atArm.cache.begin(); it != m_atArm.cache.end(); ++it) {
            if (!now.cache.contains(it.key()))
                out << QStringLiteral("the cached %1 was lost").arg(keyOfFile(it.key()));
            else if (allFailed && it.key() != searches && now.cache.value(it.key()) != it.value())
                out << QStringLiteral("a failed reply replaced the cached %1").arg(keyOfFile(it.key()));
        }
        if (allFailed)
            for (auto it = now.cache.begin(); it != now.cache.end(); ++it)
                if (!m_atArm.cache.contains(it.key()) && it.key() != searches)
                    out << QStringLiteral("a failed reply was cached as %1").arg(keyOfFile(it.key()));
        for (const QString &openiid : m_seededRecord) {
            if (!now.record.contains(openiid))
                out << QStringLiteral("the browse record lost %1").arg(openiid);
            else if (allFailed && now.record.value(openiid) != m_atArm.record.value(openiid))
                out << QStringLiteral("a failed reply replaced %1 in the browse record").arg(openiid);
        }
        return out;
    }

    // The rule starts to rewrite its path from here on; the paths called from here on are the
    // screen's.
    void arm() override {
        if (!m_armed) {
            // A stall outlasts this deadline. Set here for every walk: the fixture puts the
            // settings back when a walk ends.
            AppSettings::setRequestTimeoutMs(1500);
            m_atArm = StoredState::now();
            m_armed = true;
        }
        if (m_shape)
            fx.api.mutate(m_shape->mutator, m_shape->path == "*" ? QString() : m_shape->path);
        m_armedAt = int(fx.api.requests().size());
    }
    QStringList pathsCalled() const {
        QStringList out;
        const QList<FakeRequest> all = fx.api.requests();
        for (qsizetype i = m_armedAt; i < all.size(); ++i)
            if (!out.contains(all.at(i).path) && all.at(i).path != ApiFixture::probePath &&
                all.at(i).path.startsWith("/dt/"))
                out << all.at(i).path;
        return out;
    }

    // What is wrong on screen now.
    QStringList faults() {
        QStringList out;
        if (!ui.window)
            return out;
        for (const QString &text : shownTexts(ui.window))
            if (looksLikeARawNumber(text) && !isTheUsersOwnText(text))
                out << QStringLiteral("a raw number is shown: \"%1\"").arg(text.left(80));
        for (AlertView *alert : AlertView::visibleAlerts()) {
            const QString message = alert->message().trimmed();
            if (message.isEmpty())
                out << QStringLiteral("an alert without a message (title \"%1\")").arg(alert->title());
            else if (message.startsWith('{') || message.startsWith('[') || message.contains("\"success\""))
                out << QStringLiteral("an alert shows raw JSON: \"%1\"").arg(message.left(80));
            if (looksLikeARawNumber(message))
                out << QStringLiteral("an alert shows a raw number: \"%1\"").arg(message.left(80));
            const QRect inside = ui.window->rect();
            for (int i = 0; i < alert->numberOfButtons(); ++i) {
                QPushButton *button = alert->buttonAtIndex(i);
                const QRect at(button->mapTo(ui.window, QPoint(0, 0)), button->size());
                if (!inside.contains(at))
                    out << QStringLiteral("an alert's button \"%1\" lies off the window")
                               .arg(alert->buttonTitleAtIndex(i));
            }
        }
        return out;
    }

    // Back to `screen`: alerts closed by their own buttons, sheets and presented screens gone,
    // pushed screens popped.
    QStringList backTo(ViewController *screen) {
        QStringList out;
        for (int round = 0; round < 5 && !AlertView::visibleAlerts().isEmpty(); ++round) {
            AlertView *alert = AlertView::visibleAlerts().last();
            const int index = alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0;
            if (QPushButton *button = alert->buttonAtIndex(index); button && button->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
            if (AlertView::visibleAlerts().contains(alert)) {
                out << QStringLiteral("an alert does not close by its button");
                AlertView::dismissAll();
            }
            settle();
        }
        for (ActionView *sheet : ui.window->findChildren<ActionView *>())
            if (sheet->isVisible())
                sheet->dismiss();
        if (ViewController *presented = main ? main->presentedViewController() : nullptr;
            presented && screen->presentingViewController() == nullptr && !isWithin(screen, presented))
            main->dismissViewControllerAnimated(false);
        if (NavigationController *nav = screen->navigationController())
            while (nav->topViewController() != screen && nav->viewControllers().contains(screen))
                nav->popViewControllerAnimated(false);
        settle();
        return out;
    }
    static bool isWithin(ViewController *screen, ViewController *stack) {
        auto *nav = qobject_cast<NavigationController *>(stack);
        return screen == stack || (nav && nav->viewControllers().contains(screen));
    }

private:
    std::optional<ShapeCase> m_shape;
    StoredState m_atArm;
    bool m_armed = false;
    QStringList m_seededRecord;
    int m_armedAt = 0;
};

// Plausible input for a form's empty fields, so that its button sends.
void fillFields(QWidget *view) {
    for (QLineEdit *edit : view->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || !edit->text().isEmpty())
            continue;
        const QString hint = edit->placeholderText();
        QString text = QStringLiteral("123456");
        if (hint.contains("手机"))
            text = QStringLiteral("13800000000");
        else if (hint.contains("验证码"))
            text = QStringLiteral("666666");
        else if (hint.contains("金额"))
            text = QStringLiteral("1.00");
        QTest::keyClicks(edit, text);
    }
}

// Pulls the screen's largest list down and up, then taps its buttons one by one, going back to
// the screen after each; the faults seen on the way.
QStringList exercise(Walk &w, ViewController *shown) {
    QStringList out;
    QPointer<ViewController> screen(shown);
    // The screen may have gone by itself (a form that closes on success).
    auto here = [&] { return screen && screen->isViewLoaded() && screen->navigationController(); };
    auto look = [&](const QString &step) {
        for (const QString &fault : w.faults())
            out << step + ": " + fault;
        if (here())
            for (const QString &fault : w.backTo(screen))
                out << step + ": " + fault;
    };
    look("opened");
    if (!here())
        return out;
    QPointer<ScrollView> list;
    for (ScrollView *s : screen->view()->findChildren<ScrollView *>())
        if (s->isVisible() && s->height() > 100 &&
            (!list || s->height() * s->width() > list->height() * list->width()))
            list = s;
    if (list) {
        MouseDrag::pullDownFromTop(list, 40);
        if (!w.settle())
            out << "pull-down: the app does not settle";
        look("pull-down");
        if (here() && list) {
            MouseDrag::pullUpPastEnd(list);
            if (!w.settle())
                out << "pull-up: the app does not settle";
            look("pull-up");
        }
    }
    if (!here())
        return out;
    fillFields(screen->view());
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *b : screen->view()->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled())
            buttons << b;
    // One button of each kind (a list's rows repeat theirs).
    QStringList kinds;
    for (const QPointer<QAbstractButton> &b : buttons) {
        if (kinds.size() == 6 || !here())
            break;
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        const QString name = b->text().isEmpty() ? QString::fromLatin1(b->metaObject()->className()) + "/" +
                                                       QString::number(kinds.size())
                                                 : b->text();
        if (kinds.contains(name))
            continue;
        kinds << name;
        QTest::mouseClick(b, Qt::LeftButton);
        if (!w.settle())
            out << QStringLiteral("button \"%1\": the app does not settle").arg(name);
        look(QStringLiteral("button \"%1\"").arg(name.left(20)));
    }
    return out;
}

// One walk of a screen: opened, pulled, tapped, back to its opener; the faults seen.
QStringList walkOnce(const ScreenRow &row, std::optional<ShapeCase> shape, QStringList *paths) {
    Walk w(row, shape);
    const QString token = w.fx.user ? w.fx.user->accesstoken : QString();
    const QString openid = w.fx.user ? w.fx.user->openid : QString();
    QPointer<ViewController> screen = row.open(w);
    QStringList out;
    if (!screen)
        return {QStringLiteral("the screen does not open")};
    if (row.identifier != "LoginNavController" && row.identifier != "MainViewController" &&
        screen->storyboardIdentifier() != row.identifier)
        out << QStringLiteral("the walk opened %1 instead").arg(screen->storyboardIdentifier());
    out << exercise(w, screen);
    if (paths)
        *paths = w.pathsCalled();
    // Stored state: a malformed reply never replaces or drops the signed-in record.
    UserInfo *user = UserInfo::sharedInstance();
    if (row.who != ScreenRow::SignedOut) {
        if (!user || !user->openinfo())
            out << "the signed-in record is gone";
        else if (user->openinfo()->openid() != openid || user->openinfo()->accesstoken() != token)
            out << "the signed-in open id or token was replaced";
        const QJsonObject stored = ObjectCache::sharedCache()->objectForKeyBlocking("UserInfo").toObject();
        if (stored.value("openinfo").toObject().value("openid").toString() != openid)
            out << "the stored signed-in record was lost or replaced";
    }
    // A member without a store has no site, so a sign-in may leave it out; the account is
    // always there (the profile refresh, which must carry both, is checked by its own tests).
    if (user && user->openinfo() && !user->account())
        out << "the signed-in record lacks its account";
    out << w.storedFaults();
    if (!out.isEmpty() && shape)
        out << "replies: " + w.fx.api.mutations().join("; ").left(600);
    if (w.hung)
        out << "the app did not settle: a call without an answer or a busy main thread";
    // The user can go back to the frame.
    if (NavigationController *nav = screen ? screen->navigationController() : nullptr) {
        nav->popToRootViewControllerAnimated(false);
        w.settle();
        if (nav->viewControllers().size() != 1)
            out << "the screen cannot be left";
    }
    return out;
}

} // namespace

class ReplyShapesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
        ReplyMutator::stallMs = 1800;
    }
    void init() {
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        for (const char *key : {"KSHTips", "shareShop", "guide"})
            defaults->setObject(true, key);
    }

    void everyRegisteredScreenIsWalked() {
        const QStringList missing = screensWithoutRow();
        QVERIFY2(missing.isEmpty(), qPrintable("not walked: " + missing.join(", ")));
    }

    void walk_data() {
        QTest::addColumn<QString>("screen");
        for (const ScreenRow &row : registeredScreens())
            QTest::newRow(qPrintable(row.identifier)) << row.identifier;
    }
    // Each screen, first with the server's own replies (which finds the paths it calls), then
    // for each of those paths with the rules of the case list.
    void walk() {
        QFETCH(QString, screen);
        const ScreenRow *row = registeredScreen(screen);
        QVERIFY(row);
        const QString only = qEnvironmentVariable("SHOPFRONT_SHAPES_CASE");
        if (!only.isEmpty() && !only.startsWith(screen + ' '))
            QSKIP("another case is replayed");
        QList<ShapeCase> cases;
        if (!only.isEmpty()) {
            const QStringList parts = only.split(' ', Qt::SkipEmptyParts);
            QCOMPARE(parts.size(), 4);
            const auto rule = ReplyMutator::ruleNamed(parts.at(2));
            QVERIFY2(rule, qPrintable("no such rule: " + parts.at(2)));
            cases << ShapeCase{parts.at(1), ReplyMutator(*rule, parts.at(3).toUInt())};
        } else if (const int seeds = qEnvironmentVariableIntValue("SHOPFRONT_SHAPES_SEEDS"); seeds > 0) {
            // The sweep: with the server's own replies first (which finds the paths the screen
            // calls), then every rule with each seed on all of them at once and on each alone.
            const int first = qMax(1, qEnvironmentVariableIntValue("SHOPFRONT_SHAPES_FIRST_SEED"));
            QStringList paths;
            const QStringList plain = walkOnce(*row, std::nullopt, &paths);
            QVERIFY2(plain.isEmpty(), qPrintable(screen + " with plain replies: " + plain.join("; ")));
            paths.prepend(QStringLiteral("*"));
            for (const QString &path : paths)
                for (int rule = 0; rule < ReplyMutator::ruleCount; ++rule)
                    for (int seed = first; seed < first + seeds; ++seed)
                        cases << ShapeCase{path, ReplyMutator(ReplyMutator::Rule(rule), quint32(seed))};
        } else {
            // The suite's fixed list: one rule a screen on every path it calls, turning with the
            // screen so that together the screens meet every rule two or three times.
            const int index = int(row - registeredScreens().constData());
            cases << ShapeCase{
                QStringLiteral("*"),
                ReplyMutator(ReplyMutator::Rule(index % ReplyMutator::ruleCount), quint32(index + 1))};
        }
        QStringList failures;
        QElapsedTimer clock;
        clock.start();
        for (const ShapeCase &shape : cases) {
            const QString line = caseLine(screen, shape.path, shape.mutator);
            qInfo("case: %s", qPrintable(line));
            QStringList faults = walkOnce(*row, shape, nullptr);
            if (faults.size() == 1 && faults.first().startsWith("replies: "))
                faults.clear();
            if (!faults.isEmpty())
                failures << QStringLiteral("SHOPFRONT_SHAPES_CASE=\"%1\" tst_reply_shapes walk:%2\n    %3")
                                .arg(line, screen, faults.join("\n    "));
        }
        qInfo("%s: %lld cases in %lld ms", qPrintable(screen), qlonglong(cases.size()), clock.elapsed());
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

SF_TEST_MAIN(ReplyShapesTest)
#include "tst_reply_shapes.moc"
