#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>

#include "account/Binding2ViewController.h"
#include "account/MutableDictionary.h"
#include "account/Register.h"
#include "account/Register4ViewController.h"
#include "app/MainStoryboard.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "framework/UserInfo.h"
#include "money/Bank.h"
#include "money/BankAddViewController.h"
#include "money/CashViewController.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TabBarController.h"
#include "store/Goods.h"
#include "store/KSHEditViewController.h"
#include "support/ApiFixture.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/Pickfold.h"

namespace {
// One form of the app, filled from its first field to the server's call by keys alone.
struct FormRow {
    QString name;
    QString identifier; // the screen's storyboard identifier
    bool signedIn = true;
    // Hand-overs before the screen shows, and what it needs shown before the typing starts.
    std::function<void(ViewController *, ApiFixture &)> prepare;
    std::function<bool(ViewController *, ApiFixture &)> ready;
    QStringList typed; // one text a field, in the chain's order
    QString path;      // the call the last Return makes
    QMap<QString, QString> sent;
    // A submission locks its form until the reply (a search is a query: a new one replaces it).
    bool oneAtATime = true;
    bool pastes = false; // the text comes in by Ctrl+V instead of typing
};

template <class T> T *as(ViewController *screen) {
    return qobject_cast<T *>(screen);
}

const QList<FormRow> &rows() {
    static const QList<FormRow> r = [] {
        QList<FormRow> out;
        auto smsidArrived = [](auto *step) {
            return TestWait::until([step] { return !step->smsid().isEmpty(); });
        };
        out << FormRow{"sign-in",
                       "LoginViewController",
                       false,
                       {},
                       {},
                       {"13800000000", "123456"},
                       "/dt/login/v1",
                       {{"userid", "13800000000"}, {"userpwd", "123456"}}};
        // The first step hands on: its call is the code the next step asks for.
        out << FormRow{"register",
                       "Register1ViewController",
                       false,
                       {},
                       {},
                       {"13912345678", "secret1"},
                       "/dt/mobile/validate/v1",
                       {{"mobile", "13912345678"}},
                       false};
        out << FormRow{"register code",
                       "Register4ViewController",
                       false,
                       [](ViewController *s, ApiFixture &) {
                           auto *reg = Model::create<Register>(s);
                           reg->setMobile("13912345678");
                           reg->setUserpwd("secret1");
                           reg->setUserpwd1("secret1");
                           as<Register4ViewController>(s)->setReg(reg);
                       },
                       [smsidArrived](ViewController *s, ApiFixture &) {
                           return smsidArrived(as<Register4ViewController>(s));
                       },
                       {"666666"},
                       "/dt/register2/v1",
                       {{"mobile", "13912345678"}, {"userpwd", "secret1"}, {"valcode", "666666"}}};
        out << FormRow{"open store",
                       "Register5ViewController",
                       true,
                       {},
                       {},
                       {"新开的店", "INV12345"},
                       "/dt/profile/modify/v1",
                       {{"shopname", "新开的店"}, {"invitecode", "INV12345"}}};
        out << FormRow{"phone binding",          "Binding1ViewController",    false, {}, {}, {"13612345678"},
                       "/dt/mobile/validate/v1", {{"mobile", "13612345678"}}, false};
        out << FormRow{"phone binding code",
                       "Binding2ViewController",
                       false,
                       [](ViewController *s, ApiFixture &) {
                           MutableDictionary dic = MutableDictionary::create();
                           dic->insert("strMobile", "13612345678");
                           dic->insert("accessToken", "QQNEW");
                           dic->insert("loginType", 1);
                           as<Binding2ViewController>(s)->setMDic(dic);
                       },
                       [smsidArrived](ViewController *s, ApiFixture &) {
                           return smsidArrived(as<Binding2ViewController>(s));
                       },
                       {"666666"},
                       "/thirdParty/login/bindMember",
                       {{"mobile", "13612345678"}, {"smscode", "666666"}}};
        // Return after the number asks for the code on the way to the code's field.
        out << FormRow{"password reset",
                       "FindPasswordViewController",
                       false,
                       [](ViewController *, ApiFixture &fx) { fx.api.makeUser("13900001234", "secret0"); },
                       {},
                       {"13900001234", "666666", "secret1", "secret1"},
                       "/dt/resetpwd/v1",
                       {{"mobile", "13900001234"}, {"password", "secret1"}, {"valcode", "666666"}}};
        out << FormRow{"password change",
                       "ChangepwdViewController",
                       true,
                       {},
                       {},
                       {"123456", "secret1", "secret1"},
                       "/dt/changepwd/v1",
                       {{"password", "123456"}, {"newpassword", "secret1"}}};
        out << FormRow{"real-name authentication",
                       "AuthViewController",
                       true,
                       {},
                       {},
                       {"张三", "11010519491231002X"},
                       "/dt/member/auth/v1",
                       {{"name", "张三"}, {"cardid", "11010519491231002X"}}};
        out << FormRow{"store settings",
                       "ShopSettingViewController",
                       true,
                       {},
                       {},
                       {"新的店名", "新的口号", "wx12345"},
                       "/dt/profile/modify/v1",
                       {{"shopname", "新的店名"}, {"slogan", "新的口号"}, {"weixin", "wx12345"}}};
        out << FormRow{"goods edit",
                       "KSHEditViewController",
                       true,
                       [](ViewController *s, ApiFixture &) {
                           Goods goods;
                           goods.setItemid("item7");
                           goods.setTitle("旧的标题");
                           as<KSHEditViewController>(s)->setGoods(&goods);
                       },
                       {},
                       {"新的标题", "新的描述"},
                       "/dt/shop/item/modify/v1",
                       {{"itemid", "item7"}, {"title", "新的标题"}, {"description", "新的描述"}}};
        out << FormRow{"withdrawal",
                       "CashViewController",
                       true,
                       [](ViewController *s, ApiFixture &fx) {
                           FakeFinance &money = FakeMoney::of(fx.api)->finance(fx.user->openid);
                           money.balance = "1234.56";
                           money.cards << FakeCard{"card1", "icbc", "工商银行", "6222000000000001", "张三"};
                           as<CashViewController>(s)->setBalance("1234.56");
                       },
                       [](ViewController *s, ApiFixture &) {
                           Bank bank;
                           bank.setUuid("card1");
                           bank.setBankname("工商银行");
                           bank.setCardno("6222000000000001");
                           as<CashViewController>(s)->bankSelSuccess(&bank);
                           return true;
                       },
                       {"12.5"},
                       "/dt/shop/finance/payapply/v1",
                       {{"bankid", "card1"}, {"amount", "12.5"}}};
        // The bank is chosen by keys from its list: Space on the chooser opens it, Return takes
        // the focused bank (the chooser's own keys, not the chain's).
        out << FormRow{"card add",
                       "BankAddViewController",
                       true,
                       {},
                       [](ViewController *s, ApiFixture &) {
                           auto *add = as<BankAddViewController>(s);
                           if (!TestWait::until([add] { return !add->banks().isEmpty(); }))
                               return false;
                           add->bankcodeView()->setFocus(Qt::TabFocusReason);
                           QTest::keyClick(add->bankcodeView(), Qt::Key_Space);
                           if (!add->dropDown() || !QApplication::focusWidget())
                               return false;
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                           return TestWait::until(
                               [add] { return !add->dropDown() && !add->selectKey().isEmpty(); });
                       },
                       {"6222000011112222"},
                       "/dt/shop/finance/bank/save/v1",
                       {{"cardno", "6222000011112222"}}};
        // A pasted code is cut to its 8 characters without sending; Return sends it.
        out << FormRow{"red packet",
                       "HongBaoViewController",
                       true,
                       {},
                       {},
                       {"ABCDEFGHJ"},
                       "/dt/hongbao/kouling/v1",
                       {{"invitecode", "ABCDEFGH"}},
                       true,
                       true};
        out << FormRow{"goods search",         "ProductSearchViewController", true, {}, {}, {"手机"},
                       "/dt/sys/item/list/v1", {{"keyword", "手机"}},         false};
        out << FormRow{"Taobao search",          "ALProductSearchViewController", true, {}, {}, {"女装"},
                       "/dt/sys/item/bclist/v1", {{"keyword", "女装"}},           false};
        out << FormRow{"the store's search",    "KestrelhubViewController", true, {}, {}, {"茶"},
                       "/dt/shop/item/list/v1", {{"keyword", "茶"}},        false};
        return out;
    }();
    return r;
}

const FormRow *rowOf(const QString &name) {
    for (const FormRow &row : rows())
        if (row.name == name)
            return &row;
    return nullptr;
}

// A screen pushed over a plain root, signed in with the sample data or signed out.
struct Opened {
    ApiFixture fx;
    ShownScreen ui;
    ViewController *screen = nullptr;

    Opened(const QString &identifier, bool signedIn,
           const std::function<void(ViewController *, ApiFixture &)> &prepare) {
        fx.api.loadSampleData();
        if (signedIn)
            fx.signIn();
        ui.show(new ViewController);
        screen = ui.make<ViewController>(identifier);
        if (!screen)
            return;
        if (prepare)
            prepare(screen, fx);
        ui.nav->pushViewController(screen, false);
    }
    ~Opened() {
        AlertView::dismissAll();
        HUD::finished1();
        ui.close();
        UserInfo::clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every chain of the window: the screen's own and those of its bars.
    QList<FormChain *> chains() const {
        QList<FormChain *> all = screen->findChildren<FormChain *>();
        for (FormChain *chain : ui.window->findChildren<FormChain *>())
            if (!all.contains(chain))
                all << chain;
        return all;
    }
    // The text fields a person could type into now.
    QList<QWidget *> typingFields() const {
        QList<QWidget *> out;
        for (QWidget *w : ui.window->findChildren<QWidget *>())
            if (w->isVisible() && Keyboard::isTextInput(w) && (w->focusPolicy() & Qt::TabFocus))
                out << w;
        return out;
    }
};

// Typed key by key; a character with no key of its own (Chinese) comes as the text of a key event,
// as an input method hands it over.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QString textOf(QWidget *field) {
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    if (auto *area = qobject_cast<QPlainTextEdit *>(field))
        return area->toPlainText();
    return {};
}

bool takesTyping(QWidget *w) {
    return w->isVisible() && Keyboard::isTextInput(w) && (w->focusPolicy() & Qt::TabFocus);
}
} // namespace

// Every form of the app by keyboard alone: from its first field, typing and Return, to the
// server's call, through the real widgets against the local server.
class TestFormsByKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // The one-time tips stay away.
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        for (const char *key : {"KSHTips", "guide"})
            defaults->setObject(true, key);
    }

    // The guard: every registered screen that shows a field a person can type into has a row, and
    // each such field is in its form's chain.
    void everyFormHasARow() {
        QStringList missing, outside, forms;
        QStringList covered;
        for (const FormRow &row : rows())
            covered << row.identifier;
        Storyboard *board = Storyboard::storyboardWithName("Main");
        QStringList ids = board->identifiers();
        ids.sort();
        for (const QString &id : ids) {
            // The containers: their screens are registered on their own.
            if (id == "LoginNavController" || id == "MainViewController")
                continue;
            Opened open(id,
                        id != "LoginViewController" && !id.startsWith("Register1") &&
                            !id.startsWith("Binding") && id != "FindPasswordViewController",
                        {});
            if (!open.screen)
                continue;
            QVERIFY2(TestWait::until([&] { return open.screen->isAppeared(); }), qPrintable(id));
            QVERIFY(open.fx.probe());
            const QList<QWidget *> fields = open.typingFields();
            if (fields.isEmpty())
                continue;
            forms << id;
            if (!covered.contains(id))
                missing << id;
            QList<QWidget *> chained;
            for (FormChain *chain : open.chains())
                chained << chain->fields();
            for (QWidget *field : fields)
                if (!chained.contains(field))
                    outside << id + ":" + field->objectName() + "/" + field->metaObject()->className();
        }
        qInfo("forms: %s", qPrintable(forms.join(", ")));
        QVERIFY2(missing.isEmpty(), qPrintable("forms without a row: " + missing.join(", ")));
        QVERIFY2(outside.isEmpty(), qPrintable("fields outside any chain: " + outside.join(", ")));
    }

    void byKeysAlone_data() {
        QTest::addColumn<QString>("form");
        for (const FormRow &row : rows())
            QTest::newRow(qPrintable(row.name)) << row.name;
    }
    // The focus starts in the first field; each field is typed into where the focus is, and
    // Return moves it on; the last Return makes the call, with what was typed. While that call
    // is on its way, Return again sends nothing.
    void byKeysAlone() {
        QFETCH(QString, form);
        const FormRow &row = *rowOf(form);
        Opened open(row.identifier, row.signedIn, row.prepare);
        QVERIFY(open.screen);
        QTRY_VERIFY(open.screen->isAppeared());
        QVERIFY(open.fx.probe());
        if (row.ready)
            QVERIFY(row.ready(open.screen, open.fx));
        FormChain *chain = nullptr;
        for (FormChain *c : open.chains())
            if (!c->fields().isEmpty() && c->fields().first()->isVisible())
                chain = c;
        QVERIFY(chain);
        QList<QWidget *> fields;
        for (QWidget *field : chain->fields())
            if (takesTyping(field))
                fields << field;
        QCOMPARE(fields.size(), row.typed.size());

        fields.first()->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), fields.first());
        const int before = open.fx.api.count(row.path);
        open.fx.api.hold(row.path);
        // The first submission is refused, so that the form stays for a second one.
        if (row.oneAtATime)
            open.fx.api.scriptOnce(row.path, FakeReply::refuse(2, "请稍后再试"));
        for (int i = 0; i < row.typed.size(); ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(focused == fields.at(i), qPrintable(QString("the focus is not in field %1").arg(i + 1)));
            // What the field held before goes: the typing replaces it.
            QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
            if (row.pastes) {
                QApplication::clipboard()->setText(row.typed.at(i));
                QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
                QVERIFY(open.fx.probe());
                QCOMPARE(open.fx.api.count(row.path), before);
            } else {
                type(focused, row.typed.at(i));
            }
            QTest::keyClick(focused, Qt::Key_Return);
            // Whatever a Return asked on the way (a code) has its answer before the next field.
            QVERIFY(open.fx.probe());
        }
        // The call with what was typed (a list may have asked its first page before).
        auto typedArrived = [&] {
            for (const FakeRequest &call : open.fx.api.requestsTo(row.path).mid(before)) {
                bool all = true;
                for (auto it = row.sent.cbegin(); it != row.sent.cend(); ++it)
                    all = all && call.field(it.key()) == it.value();
                if (all)
                    return true;
            }
            return false;
        };
        QVERIFY2(
            TestWait::until(typedArrived),
            qPrintable(QString("%1 calls, the last with %2")
                           .arg(open.fx.api.count(row.path) - before)
                           .arg(QStringList(open.fx.api.lastRequest(row.path).fields.keys()).join(","))));
        const int calls = open.fx.api.count(row.path);
        QWidget *last = fields.last();
        if (row.oneAtATime) {
            if (last->isVisible())
                QTest::keyClick(last, Qt::Key_Return);
            QVERIFY(open.fx.probe());
            QCOMPARE(open.fx.api.count(row.path), calls);
        }
        // Each answer lands before the screen goes, so that nothing of it reaches the next row.
        QPointer<QAbstractButton> button = chain->submitButton();
        auto answered = [&] {
            open.fx.api.release(row.path);
            return TestWait::until([&] { return open.fx.api.heldCount(row.path) == 0; }) && open.fx.probe() &&
                   TestWait::until(
                       [&] { return !button || button->isEnabled() || !open.screen->isAppeared(); });
        };
        QVERIFY(answered());
        if (!row.oneAtATime)
            return;
        // The refusal lifts the lock: Return sends again what the form still holds.
        AlertView::dismissAll();
        if (!last->isVisible() || textOf(last).isEmpty())
            return;
        open.fx.api.hold(row.path);
        QTest::keyClick(last, Qt::Key_Return);
        QTRY_COMPARE(open.fx.api.count(row.path), calls + 1);
        QVERIFY(answered());
    }
};

SF_TEST_MAIN(TestFormsByKeyboard)
#include "tst_forms_by_keyboard.moc"
