#pragma once
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/ui/ViewController.h"
#include "support/ApiFixture.h"
#include "support/ShownScreen.h"

class MainViewController;
class ScreenWalk;
class ViewController;

// Every screen of the storyboard "Main" opened through its real path, as a person reaches it,
// with the local server's sample data behind it:
//   ScreenWalk w(*registeredScreen("CashViewController"), {QSize(320, 480)});
//   ViewController *screen = w.open();      // null when it does not open
//   ...                                     // its window is w.ui.window, the frame w.main
// A table over every screen takes its rows from registeredScreens(); its guard fails for the
// identifiers of screensWithoutRow().
using ScreenOpener = std::function<ViewController *(ScreenWalk &)>;

struct ScreenRow {
    QString identifier;
    ScreenOpener open;
    enum Who { SignedIn, SignedOut, WithoutShop } who = SignedIn;
};

// How a walk shows its screen: the window's size (one of Screen's sizes) and what is changed on
// the server after its sample data is loaded and the row's user is signed in.
struct WalkSetting {
    QSize screen = QSize(375, 667);
    std::function<void(ApiFixture &)> data;
};

const QList<ScreenRow> &registeredScreens();
const ScreenRow *registeredScreen(const QString &identifier);
// The storyboard's identifiers that registeredScreens() has no row for (MainStoryboard must be
// registered first).
QStringList screensWithoutRow();

// One opening: a local server, the row's user, a window of the setting's size. The openers call
// arm() where the screen's own calls start (a subclass may rewrite replies from there on).
class ScreenWalk {
public:
    explicit ScreenWalk(const ScreenRow &row, WalkSetting setting = {});
    virtual ~ScreenWalk();
    ScreenWalk(const ScreenWalk &) = delete;
    ScreenWalk &operator=(const ScreenWalk &) = delete;

    ViewController *open() { return m_row.open(*this); }
    virtual void arm() {}

    // Openers: the tab frame, a tab's root, a segue from a screen with its sender.
    ViewController *frame(bool armFirst = false);
    ViewController *tab(int index, bool armFirst = false);
    ViewController *segue(ViewController *from, const QString &identifier, const QVariant &sender = {},
                          bool armFirst = true);
    ViewController *segue(ViewController *from, const QString &identifier, QObject *sender,
                          bool armFirst = true);
    // The first record of a kind that a screen holds (its list's first row).
    template <class T> static T *first(ViewController *screen) {
        return screen ? screen->findChild<T *>() : nullptr;
    }

    // The screen in front: the top of the presented stack or of the selected tab.
    ViewController *top() const;

    // Waits until every call has its answer and the app has taken it; false when it does not
    // come (a hang).
    bool settle();

    ApiFixture fx;
    ShownScreen ui;
    QPointer<MainViewController> main;
    bool hung = false;

private:
    ScreenRow m_row;
    QSize m_screenBefore;
    int m_received = 0;
    int m_calls = 0; // the app's own, without the probes
    int m_written = 0;
};
