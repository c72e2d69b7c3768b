// The app as a person uses it: the real `shopfront` binary on a real X server, driven with real
// X input (xdotool clicks, drags, typing and keys), against the local API server with its sample
// data. It reads the outcome from the window's pixels, from the calls the server received and
// from the accessible tree a screen reader reads (accessible_tree.py on the accessibility bus),
// and stops at the first step that breaks, naming it. scripts/test runs it through
// run_desktop_check.sh, which brings up the X server and the window manager.
//
//   shopfront-desktop-check /path/to/shopfront
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "fakeapi/FakeApi.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "widgets/Palette.h"

namespace {
// The window in points (one point is one pixel on the X server's 96 dpi).
constexpr int kWidth = 375;
constexpr int kHeight = 667;
constexpr int kStepMs = 20000; // the longest any one step may wait

const QColor kHeaderGrey(150, 150, 150); // the pull header's texts
constexpr int kTopBars = 64;             // the status bar and the title bar
constexpr int kListBars = 152;           // the goods lists' title, category and sort bars

bool near(const QColor &a, const QColor &b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

bool whitish(const QColor &c) {
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

class DesktopCheck {
public:
    explicit DesktopCheck(QString appPath) : m_appPath(std::move(appPath)) {}
    ~DesktopCheck() { stopApp(); }

    int run() {
        if (!m_data.isValid())
            return fail("the data folder", "no temporary folder");
        if (!m_api.listen())
            return fail("the local API server", "it cannot listen");
        m_api.loadSampleData();
        const struct {
            const char *name;
            std::function<bool()> step;
        } steps[] = {
            {"the app starts and shows its window", [this] { return startApp(); }},
            {"the guide pages pass with a drag and a click", [this] { return passGuide(); }},
            {"the app's window is in the accessible tree", [this] { return seeTree(); }},
            {"Tab into the mobile field, typing and Return, a wrong password and Return show an alert "
             "the tree reads as one",
             [this] { return wrongPasswordAlert(); }},
            {"Escape closes the alert, and the right password with Return signs in",
             [this] { return signInByKeys(); }},
            {"the home tab's one-time tip closes with its button", [this] { return closeHomeTip(); }},
            {"the tab frame shows after the sign-in", [this] { return seeTabFrame(); }},
            {"the five tabs are read from the accessible tree, 首页 selected", [this] { return readTabs(); }},
            {"the unread counts are asked again, once, each time the window comes back to the front",
             [this] { return countsOnComingBack(); }},
            {"a pull-down on the home tab shows its header below the bar", [this] { return pullHome(); }},
            {"the wheel past the end of the home grid asks nothing after the page that completes its total",
             [this] { return wheelHomePastTheEnd(); }},
            {"商品库 opens the goods index, and its tip closes", [this] { return openGoodsIndex(); }},
            {"the goods index's bars hide scrolling down and come back at the top",
             [this] { return barsComeBack("goods-index"); }},
            {"a tile's picture opens the goods sheet on its panel", [this] { return openGoodsSheet(); }},
            {"淘宝精选 opens the Taobao list", [this] { return openTaobaoList(); }},
            {"the Taobao list's bars hide scrolling down and come back at the top",
             [this] { return barsComeBack("taobao-list"); }},
            {"我的收藏 opens from the Taobao list's menu, and the wheel past its end asks nothing after "
             "the page that completes the server's total",
             [this] { return wheelFavouritesPastTheEnd(); }},
            {"the store tab opens, and its tip closes", [this] { return openStore(); }},
            {"a pull-down on the store tab shows its header below the bar", [this] { return pullStore(); }},
            {"a goods deleted on the store tab while a list call is held at the server is gone",
             [this] { return deleteWhileAListCallIsHeld(); }},
            {"the store's picture opens the picture sheet on its panel",
             [this] { return openPictureSheet(); }},
            {"the wheel past the end of the store's list loads the next page",
             [this] { return wheelStore(); }},
            {"the store's bar stays solid over its scrolled list on coming back from another tab",
             [this] { return storeBarOnComingBack(); }},
            {"the 更多 tab opens", [this] { return openMore(); }},
            {"a pull-down on 更多 refreshes and its header goes", [this] { return pullMore(); }},
            {"问题反馈 opens the web host's page, without the engine's set-up dump",
             [this] { return openFeedback(); }},
            {"Ctrl+1 to Ctrl+5 select each tab", [this] { return switchTabsByKeys(); }},
            {"退出登录 signs out to the sign-in screen", [this] { return signOut(); }},
        };
        for (const auto &s : steps) {
            m_why.clear();
            std::printf("desktop check: %s\n", s.name);
            std::fflush(stdout);
            if (!s.step())
                return fail(s.name, m_why);
        }
        std::printf("desktop check: closing the window quits the app\n");
        if (!stopApp())
            return fail("closing the window quits the app", m_why);
        std::printf("desktop check: passed\n");
        return 0;
    }

private:
    // --- the app and its window ---
    bool startApp() {
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        connect(m_app, [this] { m_output += m_app.readAll(); });
        m_app.start(m_appPath,
                    {"--api-host", m_api.host(), "--web-host", m_api.host(), "--data-dir",
                     m_data.filePath("app"), "--screen", QStringLiteral("%1x%2").arg(kWidth).arg(kHeight)});
        if (!m_app.waitForStarted(kStepMs))
            return why("it does not start: " + m_app.errorString());
        if (!waitUntil([this] { return locate(); }))
            return why("no visible window of 375 × 667");
        xdotool({"windowactivate", "--sync", m_window});
        return true;
    }

    // As a person would: the window manager's close key; the app quits with its last window,
    // and its web engine's helpers with it.
    bool stopApp() {
        if (m_app.state() == QProcess::NotRunning)
            return true;
        if (!m_window.isEmpty()) {
            locate();
            xdotool({"windowactivate", "--sync", m_window, "key", "--clearmodifiers", "alt+F4"});
            if (m_app.waitForFinished(kStepMs)) {
                // Built with the sanitizers, a report or a leak at exit shows here.
                if (m_app.exitStatus() != QProcess::NormalExit || m_app.exitCode() != 0)
                    return why(QString("the app ended with status %1").arg(m_app.exitCode()));
                return true;
            }
        }
        m_app.terminate();
        if (!m_app.waitForFinished(10000)) {
            m_app.kill();
            m_app.waitForFinished(5000);
        }
        return why("closing the window did not quit the app");
    }

    // --- the steps ---
    bool passGuide() {
        // The launch picture lies over the guide for its first seconds and takes no drag, so the
        // drag is repeated until the last page, with its enter button, is in view.
        const bool lastPage = waitUntil(
            [this] {
                drag(QPoint(300, 300), QPoint(40, 300));
                return waitUntil([this] { return enterButtonShown(); }, 1500);
            },
            kStepMs);
        if (!lastPage)
            return why("the last guide page never came into view");
        click(QPoint(kWidth / 2, 556));
        if (!waitUntil([this] { return signInScreenShown(); }))
            return why("no sign-in screen after the guide's enter button");
        return true;
    }

    // --- the accessible tree ---
    struct Accessible {
        int depth = 0;
        QString role, name;
        QStringList states;
        bool is(const char *state) const { return states.contains(QLatin1String(state)); }
    };

    // What a screen reader reads of the app now: its shown objects, from the accessibility bus.
    QList<Accessible> tree() {
        QProcess reader;
        reader.start(qEnvironmentVariable("SHOPFRONT_PYTHON", "python3"),
                     {qEnvironmentVariable("SHOPFRONT_A11Y_READER"), QString::number(m_app.processId())});
        QList<Accessible> out;
        if (!reader.waitForFinished(kStepMs)) {
            reader.kill();
            reader.waitForFinished(5000);
            m_treeError = "the reader did not answer";
            return out;
        }
        m_treeError = QString::fromUtf8(reader.readAllStandardError()).trimmed();
        for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n')) {
            const QStringList parts = line.split('\t');
            if (parts.size() == 4)
                out << Accessible{parts[0].toInt(), parts[1], parts[2],
                                  parts[3].split(',', Qt::SkipEmptyParts)};
        }
        return out;
    }

    static QList<Accessible> withRole(const QList<Accessible> &all, const QString &role) {
        QList<Accessible> out;
        for (const Accessible &a : all)
            if (a.role == role)
                out << a;
        return out;
    }

    // The focused object's role, or none.
    QString focusedRole() {
        for (const Accessible &a : tree())
            if (a.is("focused") && a.depth > 0 && a.role != "filler" && a.role != "frame")
                return a.role;
        return {};
    }

    bool seeTree() {
        if (!waitUntil([this] { return !tree().isEmpty(); }))
            return why("the app is not on the accessibility bus: " + m_treeError);
        return true;
    }

    // An alert is shown: the tree holds one, with the server's message in it.
    bool alertInTree(const QString &text) {
        const QList<Accessible> all = tree();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].role != "alert")
                continue;
            for (qsizetype j = i; j < all.size() && (j == i || all[j].depth > all[i].depth); ++j)
                if (all[j].name.contains(text))
                    return true;
        }
        return false;
    }

    bool wrongPasswordAlert() {
        // The sign-in screen has no focus of its own: the first Tab reaches its first field.
        if (!waitUntil([this] {
                key("Tab");
                return waitUntil([this] { return focusedRole() == "text"; }, 2000);
            }))
            return why("Tab did not reach the mobile field (the focus is on a \"" + focusedRole() + "\")");
        type("13800000000");
        key("Return");
        if (!waitUntil([this] { return focusedRole() == "password text"; }))
            return why("Return in the mobile field did not move to the password field");
        type("654321");
        key("Return");
        if (!waitUntil([this] { return m_api.count("/dt/login/v1") == 1; }))
            return why("Return in the password field sent no sign-in");
        if (!waitUntil([this] { return alertInTree("用户名或密码错误"); }))
            return why("no alert with the server's message in the accessible tree");
        shot("sign-in-alert");
        return true;
    }

    bool signInByKeys() {
        key("Escape");
        if (!waitUntil([this] { return withRole(tree(), "alert").isEmpty(); }))
            return why("the alert is still in the tree after Escape");
        if (focusedRole() != "password text")
            return why("after the alert the focus is not back in the password field but on a \"" +
                       focusedRole() + "\"");
        key("ctrl+a");
        type("123456");
        key("Return");
        if (!waitUntil([this] { return m_api.count("/dt/login/v1") == 2; }))
            return why("no second sign-in call reached the server");
        const FakeRequest call = m_api.lastRequest("/dt/login/v1");
        if (call.field("userid") != "13800000000" || call.field("userpwd") != "123456")
            return why(
                QStringLiteral(
                    "the typed account did not arrive whole (mobile \"%1\", password of %2 characters)")
                    .arg(call.field("userid"))
                    .arg(call.field("userpwd").size()));
        return true;
    }

    // The tab bar's five tabs, by their titles (a badge may follow one).
    static const QStringList &tabTitles() {
        static const QStringList titles{"首页", "店铺", "订单明细", "收入", "更多"};
        return titles;
    }

    // The title of the selected tab in the tree, or why there is none.
    bool tabsInTree(QString *selected) {
        const QList<Accessible> tabs = withRole(tree(), "page tab");
        int found = 0;
        selected->clear();
        for (const QString &title : tabTitles())
            for (const Accessible &t : tabs)
                if (t.name.startsWith(title)) {
                    ++found;
                    if (t.is("selected"))
                        *selected = title;
                    break;
                }
        return found == int(tabTitles().size());
    }

    bool readTabs() {
        QString selected;
        if (!waitUntil([&] { return tabsInTree(&selected) && selected == "首页"; })) {
            QStringList seen;
            for (const Accessible &t : withRole(tree(), "page tab"))
                seen << t.name + (t.is("selected") ? " (selected)" : "");
            return why("the tree's page tabs are: " + (seen.isEmpty() ? QString("none") : seen.join(", ")));
        }
        return true;
    }

    // Each tab by its key, ending on 更多. A tab's one-time tip covers the tab bar too (it is out
    // of the tree meanwhile) and closes with Escape.
    bool switchTabsByKeys() {
        for (int i : {1, 2, 3, 4, 0, 4}) {
            key(QStringLiteral("ctrl+%1").arg(i + 1));
            const QString wanted = tabTitles().at(i);
            if (tipShown()) {
                shot(qPrintable(QString("tab-%1-tip").arg(i + 1)));
                key("Escape");
                if (!waitUntil([this] { return tabBarShown() && stable(); }))
                    return why(QString("the tip over the %1 tab did not close with Escape").arg(wanted));
            }
            QString selected;
            if (!waitUntil([&] { return tabsInTree(&selected) && selected == wanted; }))
                return why(QString("after Ctrl+%1 the selected tab is \"%2\"").arg(i + 1).arg(selected));
        }
        // The tab bar aside: the orders tab, seen on the way, has taken its new-orders badge off.
        const auto screenPart = [](const QImage &shot) { return shot.copy(0, 0, kWidth, kHeight - 49); };
        if (!waitUntil([&] { return screenPart(grab()) == screenPart(m_more); }))
            return why("back on 更多 by its key, the tab is not as it was" + firstChange(m_more));
        return true;
    }

    bool closeHomeTip() {
        // The tip dims the whole window, the tab bar too, until its button is pressed.
        if (!waitUntil([this] {
                const QColor bar = grab().pixelColor(5, kHeight - 10);
                return !signInScreenShown() && !near(bar, Palette::orange) && bar.lightness() < 200 &&
                       stable();
            }))
            return why("the home tab's tip did not show after the sign-in");
        click(QPoint(kWidth / 2, kHeight - 102)); // 我知道了
        return true;
    }

    bool seeTabFrame() {
        // The bar along the bottom is light, where the sign-in screen is orange.
        if (!waitUntil([this] { return !signInScreenShown() && tabBarShown() && stable(); }))
            return why("no tab bar along the bottom");
        if (m_api.count("/dt/login/v1") != 2)
            return why(QStringLiteral("%1 sign-in calls for two Returns").arg(m_api.count("/dt/login/v1")));
        return true;
    }

    // Another window taking the focus and giving it back, the window minimised and restored, and
    // hidden and shown: each return asks the unread counts once.
    bool countsOnComingBack() {
        const QString path = "/dt/getsysmsg/v1";
        QRasterWindow other;
        other.setTitle("another window");
        other.resize(200, 150);
        other.show();
        const QString otherId = QString::number(other.winId());
        const struct {
            const char *name;
            QStringList away;
            QStringList back;
        } ways[] = {
            {"left for another window", {"windowactivate", "--sync", otherId}, {}},
            {"minimised", {"windowminimize", "--sync", m_window}, {}},
            {"hidden", {"windowunmap", "--sync", m_window}, {"windowmap", "--sync", m_window}},
        };
        for (const auto &way : ways) {
            const int before = m_api.count(path);
            xdotool(way.away);
            pause(300);
            if (!way.back.isEmpty())
                xdotool(way.back);
            xdotool({"windowactivate", "--sync", m_window});
            if (!waitUntil([&] { return m_api.count(path) > before; }))
                return why(QString("coming back after the window was %1 asked nothing").arg(way.name));
            if (!waitUntil([&] { return stable(); }) || m_api.count(path) != before + 1)
                return why(QString("coming back after the window was %1 asked the counts %2 times")
                               .arg(way.name)
                               .arg(m_api.count(path) - before));
        }
        other.hide();
        locate();
        xdotool({"windowactivate", "--sync", m_window});
        return true;
    }

    // A pull held down on a list: its header (grey texts) shows whole, below the title bar.
    bool pullShowsHeader(const char *shotName, const QString &refreshPath) {
        const int calls = m_api.count(refreshPath);
        const QImage rest = grab();
        drag(QPoint(kWidth / 2, 200), QPoint(kWidth / 2, 600), /*release=*/false);
        int top = -1, bottom = -1;
        const bool shown =
            waitUntil([&] { return headerTexts(grab(), rest, &top, &bottom) && stable(); }, 5000);
        shot(shotName);
        xdotool({"mouseup", "1"});
        if (!shown)
            return why("no pull header's texts came into view");
        if (top < kTopBars)
            return why(
                QString("the header's texts begin at %1, behind the bar (%2 high)").arg(top).arg(kTopBars));
        if (bottom - top < 30)
            return why(QString("only %1 rows of the header's texts show").arg(bottom - top + 1));
        if (!waitUntil([&] { return m_api.count(refreshPath) > calls; }))
            return why("the release asked nothing of the server");
        if (!waitUntil([&] { return !headerTexts(grab(), rest, &top, &bottom) && stable(); }))
            return why("after the refresh the header stays");
        return true;
    }

    bool pullHome() { return pullShowsHeader("home-pull", "/dt/shop/indexNew/v2"); }

    // The home grid ends with the page that completes the server's total. Wheeling on past it,
    // again and again, asks nothing more; the grid is wheeled back to its top for the steps after.
    bool wheelHomePastTheEnd() {
        const QString path = "/dt/shop/recommend/item/list/v1";
        // The home reply's goods are page 1.
        const int last = (int(FakeCatalogue::of(m_api)->recommended.size()) + 19) / 20;
        auto lastPage = [&] {
            return m_api.count(path) == 0 ? 0 : m_api.lastRequest(path).field("pageindex").toInt();
        };
        const bool reached = waitUntil(
            [&] {
                wheel(40);
                return waitUntil([&] { return lastPage() >= last; }, 1000);
            },
            3 * kStepMs);
        if (!reached)
            return why(QString("page %1, the last of the total, was never asked").arg(last));
        if (!waitUntil([this] { return stable(); }))
            return why("the grid did not come to rest after its last page");
        const int calls = m_api.count(path);
        if (calls != last - 1)
            return why(QString("%1 pages asked for pages 2 to %2").arg(calls).arg(last));
        for (int i = 0; i < 5; ++i) {
            wheel(10);
            // A page on its way shows the footer's turning spinner: the window does not rest.
            if (!waitUntil([this] { return stable(); }))
                return why("the grid did not come to rest past its end");
        }
        shot("home-end");
        if (m_api.count(path) != calls)
            return why(QString("%1 more pages were asked past the end, up to page %2")
                           .arg(m_api.count(path) - calls)
                           .arg(lastPage()));
        wheel(-400);
        if (!waitUntil([this] { return stable(); }))
            return why("the grid did not come to rest at its top");
        return true;
    }

    // A one-time tip dims the whole window, the tab bar too, until its button is pressed.
    bool tipShown() {
        return waitUntil(
            [this] {
                const QColor bar = grab().pixelColor(5, kHeight - 10);
                return !near(bar, Palette::orange) && bar.lightness() < 200 && stable();
            },
            1500);
    }

    bool closeTip(const char *shotName) {
        if (!waitUntil([this] {
                const QColor bar = grab().pixelColor(5, kHeight - 10);
                return !near(bar, Palette::orange) && bar.lightness() < 200 && stable();
            }))
            return why("no tip showed");
        shot(shotName);
        click(QPoint(kWidth / 2, kHeight - 102)); // 我知道了
        if (!waitUntil([this] { return tabBarShown() && stable(); }))
            return why("the tip did not close with its button");
        // Nobody asked to type: no field may have taken the focus (and brought the keyboard up).
        if (const QString role = focusedRole(); role.contains("text"))
            return why("after the tip a \"" + role + "\" has the focus");
        return true;
    }

    bool openGoodsIndex() {
        click(QPoint(140, 254));
        if (!waitUntil([this] { return m_api.count("/dt/sys/item/list/v1") > 0; }))
            return why("the goods index asked for no goods");
        if (!closeTip("goods-index-tip"))
            return false;
        m_rest = grab();
        return true;
    }

    // Scrolled down by drags and the wheel the bars go; scrolling back up they come back as they
    // were.
    bool barsComeBack(const QString &name) {
        const QRect bars(0, 0, kWidth, kListBars);
        auto barsAsAtRest = [&] { return grab().copy(bars) == m_rest.copy(bars); };
        const struct {
            const char *what;
            std::function<void()> move;
            bool down;
        } moves[] = {
            {"a drag up", [this] { drag(QPoint(kWidth / 2, 550), QPoint(kWidth / 2, 250)); }, true},
            {"three drags down",
             [this] {
                 for (int i = 0; i < 3; ++i) {
                     drag(QPoint(kWidth / 2, 250), QPoint(kWidth / 2, 450));
                     waitUntil([this] { return stable(); }, 3000);
                 }
             },
             false},
            {"six wheel notches down", [this] { wheel(6); }, true},
            {"two wheel notches up", [this] { wheel(-2); }, false},
            {"the wheel up to the top", [this] { wheel(-20); }, false},
        };
        int n = 0;
        for (const auto &m : moves) {
            m.move();
            const bool settled =
                waitUntil([&] { return stable() && barsAsAtRest() != m.down; }, m.down ? 5000 : kStepMs);
            shot(qPrintable(QString("%1-%2-%3").arg(name).arg(++n).arg(m.down ? "scrolled" : "back")));
            if (!settled)
                return why(QString("after %1 the bars %2").arg(m.what, m.down ? "stay" : "are not back"));
        }
        return true;
    }

    bool openGoodsSheet() {
        // The first tile's picture, below the bars.
        click(QPoint(95, kListBars + 80));
        bool shown = waitUntil([this] { return sheetPanelShown() && stable(); });
        shot("goods-sheet");
        if (!shown)
            return why("no white panel under the goods sheet's buttons");
        click(QPoint(kWidth / 2, 150)); // the dimmed backdrop closes it
        if (!waitUntil([this] { return !sheetPanelShown() && stable(); }))
            return why("a tap on the backdrop did not close the sheet");
        return back();
    }

    bool openTaobaoList() {
        click(QPoint(46, 254));
        if (!waitUntil([this] { return m_api.count("/dt/sys/item/bclist/v1") > 0 && stable(); }))
            return why("the Taobao list asked for no goods");
        m_rest = grab();
        return true;
    }

    // The favourites count no total: they end with the first page that comes without goods.
    // Wheeling on past it asks nothing more; the bar's back arrow returns to the Taobao list.
    bool wheelFavouritesPastTheEnd() {
        const QString path = "/dt/sys/item/bccollectlist/v1";
        const QString openid = m_api.lastRequest("/dt/sys/item/bclist/v1").openid;
        // The favourites end once they hold the server's total.
        const int last = qMax(1, (int(FakeCatalogue::of(m_api)->collectedOf(openid).size()) + 19) / 20);
        auto lastPage = [&] {
            return m_api.count(path) == 0 ? 0 : m_api.lastRequest(path).field("pageindex").toInt();
        };
        click(QPoint(kWidth - 22, 42));            // the bar's menu button
        click(QPoint(kWidth - 60, kTopBars + 17)); // 我的收藏, the menu's first entry
        if (!waitUntil([&] { return m_api.count(path) > 0 && stable(); }))
            return why("我的收藏 asked for no favourites");
        shot("favourites");
        const bool reached = waitUntil(
            [&] {
                wheel(10);
                return waitUntil([&] { return lastPage() >= last; }, 1000);
            },
            kStepMs);
        if (!reached)
            return why(QString("page %1, the last with goods, was never asked").arg(last));
        if (!waitUntil([this] { return stable(); }))
            return why("the favourites did not come to rest after their last page");
        const int calls = m_api.count(path);
        if (calls != last)
            return why(QString("%1 pages asked for pages 1 to %2").arg(calls).arg(last));
        for (int i = 0; i < 5; ++i) {
            wheel(10);
            if (!waitUntil([this] { return stable(); }))
                return why("the favourites did not come to rest past their end");
        }
        shot("favourites-end");
        if (m_api.count(path) != calls)
            return why(QString("%1 more pages were asked past the end, up to page %2")
                           .arg(m_api.count(path) - calls)
                           .arg(lastPage()));
        const QRect bars(0, 0, kWidth, kListBars);
        click(QPoint(21, 42)); // the bar's back arrow
        if (!waitUntil([&] { return grab().copy(bars) == m_rest.copy(bars) && stable(); }))
            return why("the back arrow did not return to the Taobao list");
        return true;
    }

    bool openStore() {
        if (!back())
            return false;
        click(QPoint(112, 640));
        if (!waitUntil([this] { return m_api.count("/dt/shop/item/list/v1") > 0; }))
            return why("the store tab asked for no goods");
        return closeTip("store-tip");
    }

    bool pullStore() { return pullShowsHeader("store-pull", "/dt/shop/item/list/v1"); }

    // A goods deleted while the store's list call hangs at the server (a pull-down held there)
    // is gone once the answers are in: the list asks again after the delete, and the held answer
    // of before does not bring the goods back. Row 1's title moves up into row 0.
    bool deleteWhileAListCallIsHeld() {
        const QString list = "/dt/shop/item/list/v1", del = "/dt/shop/item/delete/v1";
        const QRect firstTitle(80, 392, 220, 24); // row 0's title; row 1's lies 120 below
        const QRect secondTitle = firstTitle.translated(0, 120);
        if (!waitUntil([this] { return stable(); }))
            return why("the store's list did not come to rest");
        const QImage before = grab();
        const QString openid = m_api.lastRequest(list).openid;
        const int lists = m_api.count(list);
        m_api.hold(list);
        drag(QPoint(kWidth / 2, 200), QPoint(kWidth / 2, 500));
        if (!waitUntil([&] { return m_api.heldCount(list) == 1; })) {
            m_api.release(list);
            return why("the pull-down asked nothing of the server");
        }
        // The refreshing header pushes the rows down: row 0's title is found where it came to
        // rest (the header's spinner turns, so the window as a whole never rests).
        auto titleShift = [&] {
            const QImage now = grab();
            for (int dy = 0; dy <= 120; ++dy)
                if (now.copy(firstTitle.translated(0, dy)) == before.copy(firstTitle))
                    return dy;
            return -1;
        };
        int shift = -1;
        waitUntil([&] {
            const int first = titleShift();
            pause(300);
            shift = titleShift();
            return shift >= 0 && shift == first;
        });
        shot("store-delete-held");
        if (shift < 0) {
            m_api.release(list);
            return why("the first row is nowhere under the refreshing header");
        }
        click(QPoint(234, 479 + shift)); // the first row's 删除
        pause(800);
        click(QPoint(255, 381)); // 删除 on the alert
        if (!waitUntil([&] { return m_api.count(del) == 1; })) {
            m_api.release(list);
            return why("no delete call reached the server");
        }
        const QString gone = m_api.lastRequest(del).field("itemid");
        const bool askedAgain = waitUntil([&] { return m_api.count(list) >= lists + 2; });
        m_api.release(list);
        if (!askedAgain)
            return why("no list call went out after the delete: the refresh took the call asked before it");
        if (!waitUntil([&] { return m_api.heldCount(list) == 0 && stable(); }))
            return why("the store's list did not come to rest after the answers");
        shot("store-delete-done");
        if (FakeCatalogue::of(m_api)->storeOf(openid).contains(gone))
            return why("the server still holds the deleted goods");
        if (grab().copy(firstTitle) != before.copy(secondTitle))
            return why("the deleted goods still shows, or the next one did not move up" +
                       firstChange(before));
        return true;
    }

    bool openPictureSheet() {
        click(QPoint(327, 241)); // 更换背景, on the store's cover
        bool shown = waitUntil([this] { return sheetPanelShown() && stable(); });
        shot("picture-sheet");
        if (!shown)
            return why("no white panel under the picture sheet's buttons");
        click(QPoint(kWidth / 2, 150));
        if (!waitUntil([this] { return !sheetPanelShown() && stable(); }))
            return why("a tap on the backdrop did not close the sheet");
        return true;
    }

    // Wheeling on past the end of the first 20 goods asks for the next 20, once.
    bool wheelStore() {
        auto pagesAsked = [this](const QString &page) {
            int n = 0;
            for (const FakeRequest &r : m_api.requestsTo("/dt/shop/item/list/v1"))
                n += r.field("pageindex") == page ? 1 : 0;
            return n;
        };
        if (pagesAsked("2") != 0)
            return why("page 2 was asked before any scrolling");
        const bool asked = waitUntil(
            [&] {
                wheel(10);
                return waitUntil([&] { return pagesAsked("2") > 0; }, 1000);
            },
            kStepMs);
        if (!asked)
            return why("no page 2 was asked for");
        waitUntil([this] { return stable(); });
        shot("store-page-2");
        if (pagesAsked("2") != 1)
            return why(QString("page 2 was asked %1 times").arg(pagesAsked("2")));
        return true;
    }

    // Scrolled down, the store's bar is solid orange over its rows; after another tab and back
    // it still is, before any scroll. Twice over.
    bool storeBarOnComingBack() {
        auto barSolid = [this] {
            const QImage now = grab();
            return near(now.pixelColor(5, 42), Palette::orange) &&
                   near(now.pixelColor(12, 30), Palette::orange);
        };
        if (!waitUntil([&] { return barSolid() && stable(); }))
            return why("the bar is not solid over the scrolled list");
        for (int round = 1; round <= 2; ++round) {
            click(QPoint(37, 640)); // the home tab
            if (!waitUntil([this] { return tabBarShown() && stable(); }))
                return why("the home tab did not show");
            click(QPoint(112, 640)); // the store tab again
            waitUntil([this] { return stable(); });
            shot(qPrintable(QString("store-bar-back-%1").arg(round)));
            if (!barSolid())
                return why(QString("back on the tab (%1), the bar is see-through over the rows").arg(round));
        }
        return true;
    }

    // The bar's back arrow, back to a tab's root with its tab bar.
    bool back() {
        click(QPoint(21, 42));
        if (!waitUntil([this] { return tabBarShown() && stable(); }))
            return why("the back arrow did not lead back to the tab");
        return true;
    }

    bool openMore() {
        click(QPoint(337, 640));
        // The orange header with the store's name, and the first white row under it.
        if (!waitUntil([this] {
                const QImage now = grab();
                return near(now.pixelColor(5, 100), Palette::orange) && whitish(now.pixelColor(100, 208)) &&
                       stable();
            }))
            return why("the 更多 tab's header and rows did not show");
        m_more = grab();
        shot("more");
        return true;
    }

    bool pullMore() {
        drag(QPoint(kWidth / 2, 200), QPoint(kWidth / 2, 450), /*release=*/false);
        const bool pulled = waitUntil([this] { return grab() != m_more; }, 3000);
        xdotool({"mouseup", "1"});
        if (!pulled)
            return why("the list did not follow the pull");
        if (!waitUntil([this] { return grab() == m_more; }, 5000))
            return why("after the refresh the header stays and the list stays pushed down" +
                       firstChange(m_more));
        return true;
    }

    bool openFeedback() {
        click(QPoint(100, 550));
        if (!waitUntil([this] { return m_api.count("/mapp/msg.htm") > 0; }))
            return why("the feedback page was never asked of the web host");
        if (m_api.lastRequest("/mapp/msg.htm").field("memberid").isEmpty())
            return why("the feedback page was asked without the member id");
        // A page is in the content area, not the orange of the list's header.
        // The window built anew for the page may be placed elsewhere: looked up before each look.
        if (!waitUntil(
                [this] { return locate() && whitish(grab().pixelColor(kWidth - 10, 300)) && stable(); }))
            return why("the web page screen did not show");
        if (m_output.contains("Init Parameters") || m_output.contains("qt.webenginecontext"))
            return why("the web engine's set-up dump is on the console");
        click(QPoint(21, 42)); // the bar's back arrow
        if (!waitUntil([this] { return grab() == m_more; }))
            return why("the back arrow did not return to the 更多 tab");
        return true;
    }

    bool signOut() {
        // Scrolled to the end, the orange sign-out button is the one orange band left of the text.
        locate();
        xdotool(QStringList{"mousemove"} + at(QPoint(187, 400)) +
                QStringList{"click", "--repeat", "15", "--delay", "30", "5"});
        int top = -1, bottom = -1;
        const bool found = waitUntil([&] {
            if (!stable())
                return false;
            const QImage now = grab();
            top = bottom = -1;
            for (int y = 300; y < kHeight - 49; ++y) {
                if (near(now.pixelColor(30, y), Palette::orange)) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            return top > 0 && bottom - top > 30;
        });
        if (!found)
            return why("no 退出登录 button at the end of the list");
        click(QPoint(30, (top + bottom) / 2));
        if (!waitUntil([this] { return signInScreenShown() && !tabBarShown(); }))
            return why("the sign-in screen did not come back");
        return true;
    }

    // The app's window and where its inside lies on the screen. The web page screen makes Qt
    // build the window anew (for the engine's surface), so it is looked up again before input.
    bool locate() {
        for (const QString &id :
             xdotool({"search", "--onlyvisible", "--pid", QString::number(m_app.processId())})
                 .split('\n', Qt::SkipEmptyParts)) {
            QProcess info;
            info.start("xwininfo", {"-id", id});
            info.waitForFinished(10000);
            const QString text = QString::fromUtf8(info.readAllStandardOutput());
            static const QRegularExpression x("Absolute upper-left X:\\s+(-?\\d+)"),
                y("Absolute upper-left Y:\\s+(-?\\d+)"), w("Width:\\s+(\\d+)"), h("Height:\\s+(\\d+)");
            if (w.match(text).captured(1).toInt() == kWidth && h.match(text).captured(1).toInt() == kHeight) {
                m_window = id;
                m_origin = QPoint(x.match(text).captured(1).toInt(), y.match(text).captured(1).toInt());
                return true;
            }
        }
        return false;
    }

    // A point of the window on the screen, for xdotool.
    QStringList at(QPoint p) const {
        return {QString::number(m_origin.x() + p.x()), QString::number(m_origin.y() + p.y())};
    }

    // --- what the window shows ---
    QImage grab() const {
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen->grabWindow(0, m_origin.x(), m_origin.y(), kWidth, kHeight)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The window's pixels have not changed over a short while (animations have ended).
    bool stable() const {
        const QImage first = grab();
        pause(150);
        return grab() == first;
    }

    // The rows of the pull header's grey texts (status and last update) in the upper part of
    // the window: grey that was not there at rest (the bar's own grey texts were).
    static bool headerTexts(const QImage &now, const QImage &rest, int *top, int *bottom) {
        *top = *bottom = -1;
        for (int y = 0; y < 300; ++y) {
            int grey = 0;
            for (int x = 60; x < kWidth - 60; ++x)
                grey +=
                    near(now.pixelColor(x, y), kHeaderGrey, 6) && !near(rest.pixelColor(x, y), kHeaderGrey, 6)
                        ? 1
                        : 0;
            if (grey >= 3) {
                if (*top < 0)
                    *top = y;
                *bottom = y;
            }
        }
        return *top >= 0;
    }

    // A sheet's white panel rises from the bottom edge over the tab bar, with the dimmed
    // screen above it.
    bool sheetPanelShown() const {
        const QImage now = grab();
        for (int x : {4, kWidth / 2, kWidth - 4})
            if (!whitish(now.pixelColor(x, kHeight - 4)) || !whitish(now.pixelColor(x, kHeight - 60)))
                return false;
        return now.pixelColor(kWidth / 2, 150).lightness() < 160;
    }

    // Where the window first differs from an earlier picture of it.
    QString firstChange(const QImage &before) const {
        const QImage now = grab();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    return QString(" (first change at %1, %2)").arg(x).arg(y);
        return {};
    }

    // Saved for a person to look at, next to a failure's picture.
    void shot(const char *name) const {
        const QString folder = qEnvironmentVariable("SHOPFRONT_ARTIFACTS", QDir::tempPath());
        QDir().mkpath(folder);
        grab().save(QDir(folder).filePath(QStringLiteral("desktop-check-%1.png").arg(name)));
    }

    // The guide's last page: the white outline of its enter button, left edge.
    bool enterButtonShown() const {
        const QImage now = grab();
        for (int x = 110; x <= 122; ++x)
            if (whitish(now.pixelColor(x, 556)))
                return true;
        return false;
    }

    // Orange all around the white field box.
    bool signInScreenShown() const {
        const QImage now = grab();
        return near(now.pixelColor(5, 400), Palette::orange) &&
               near(now.pixelColor(kWidth - 5, 184), Palette::orange) &&
               whitish(now.pixelColor(kWidth - 25, 184));
    }

    bool tabBarShown() const {
        const QImage now = grab();
        return !near(now.pixelColor(5, kHeight - 10), Palette::orange) &&
               now.pixelColor(5, kHeight - 10).lightness() > 200;
    }

    // --- X input ---
    // A command whose own delays add up (a long wheel) is given that time on top, twice over for
    // a loaded machine.
    QString xdotool(const QStringList &args, int ownDelaysMs = 0) const {
        QProcess p;
        p.start("xdotool", args);
        p.waitForFinished(10000 + 2 * ownDelaysMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    void click(QPoint p) {
        locate();
        xdotool(QStringList{"mousemove"} + at(p) + QStringList{"click", "1"});
        pause(100);
    }

    // Wheel notches over the middle of the window: down for positive counts.
    void wheel(int notches) {
        locate();
        xdotool(QStringList{"mousemove"} + at(QPoint(kWidth / 2, 400)) +
                    QStringList{"click", "--repeat", QString::number(qAbs(notches)), "--delay", "30",
                                notches > 0 ? "5" : "4"},
                qAbs(notches) * 30);
    }

    void type(const QString &text) const { xdotool({"type", "--delay", "40", text}); }

    // A key (xdotool's name for it, "Return", "ctrl+2") to the app's window.
    void key(const QString &name) {
        locate();
        xdotool({"windowactivate", "--sync", m_window, "key", "--clearmodifiers", name});
        pause(100);
    }

    // A press, a move in small steps over about a fifth of a second, and a release.
    void drag(QPoint from, QPoint to, bool release = true) {
        locate();
        QStringList args = QStringList{"mousemove"} + at(from) + QStringList{"mousedown", "1"};
        constexpr int steps = 10;
        for (int i = 1; i <= steps; ++i)
            args << "mousemove" << at(from + (to - from) * i / steps) << "sleep"
                 << "0.02";
        if (release)
            args << "mouseup"
                 << "1";
        xdotool(args);
    }

    // --- waiting, bounded ---
    // Keeps the local server answering while it waits.
    // It sleeps in the event loop rather than spinning it, leaving the processor to the app.
    static void pause(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    static bool waitUntil(const std::function<bool()> &condition, int ms = kStepMs) {
        QDeadlineTimer until(ms);
        while (!condition()) {
            if (until.hasExpired())
                return false;
            pause(50);
        }
        return true;
    }

    template <typename F> void connect(QProcess &p, F f) {
        QObject::connect(&p, &QProcess::readyRead, &p, f);
    }

    bool why(const QString &reason) {
        m_why = reason;
        return false;
    }

    int fail(const char *step, const QString &reason) {
        std::fprintf(stderr, "desktop check FAILED at \"%s\": %s\n", step, qPrintable(reason));
        if (!m_window.isEmpty()) {
            const QString folder = qEnvironmentVariable("SHOPFRONT_ARTIFACTS", QDir::tempPath());
            QDir().mkpath(folder);
            const QString file = QDir(folder).filePath("desktop-check-failure.png");
            if (grab().save(file))
                std::fprintf(stderr, "the window at that moment: %s\n", qPrintable(file));
        }
        m_output += m_app.readAll();
        std::fprintf(stderr, "the app's output:\n%s\n", m_output.constData());
        return 1;
    }

    QString m_appPath;
    QTemporaryDir m_data;
    FakeApi m_api;
    QProcess m_app;
    QByteArray m_output;
    QString m_window;
    QPoint m_origin;
    QImage m_more;
    QImage m_rest; // a list's screen at rest, before it scrolls
    QString m_why;
    QString m_treeError;
};
} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shopfront-desktop-check /path/to/shopfront\n");
        return 2;
    }
    DesktopCheck check(QString::fromLocal8Bit(argv[1]));
    return check.run();
}
