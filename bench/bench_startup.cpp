// Start-up of the app to the first painted frame of its window (signed out, against the local
// API server), beside a bare Qt Widgets window of the same size painted in the same process
// set-up; the time until the tab frame and the sign-in flow are made under the launch advert is
// reported too. Two measures:
//   process: a fresh process each time (this program run as a child), from its start to its
//            first painted frame, so the Qt start-up both pay is included;
//   in-process: the app delegate's launch and the bare window's show inside one running
//            process, after a warm-up round (fonts, styles, plugins).
// Each round runs one of each, in turn.
//   build/bench/bench_startup [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Median.h"
#include "app/AppDelegate.h"
#include "app/DawnpageViewController.h"
#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/FakeApi.h"
#include "framework/AppSettings.h"
#include "platform/store/DataDir.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
// Notes the first paint event of any widget in a top-level window of the given class, as it
// comes: whatever the app queues to run after its first frame must not count.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const char *windowClass, std::function<void()> then = {})
        : m_class(windowClass), m_then(std::move(then)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !painted)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->window()->inherits(m_class)) {
                painted = true;
                if (m_then)
                    m_then();
            }
        return false;
    }

private:
    const char *m_class;
    std::function<void()> m_then;
};

void printPainted() {
    std::printf("painted\n");
    std::fflush(stdout);
}

class BareWindow : public QWidget {
    Q_OBJECT
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(238, 238, 238));
    }
};

bool waitFor(const bool &flag) {
    QElapsedTimer limit;
    limit.start();
    while (!flag && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return flag;
}

qint64 bareRound() {
    QElapsedTimer t;
    t.start();
    qint64 ns = 0;
    FirstPaint probe("BareWindow", [&] { ns = t.nsecsElapsed(); });
    BareWindow window;
    window.setFixedSize(Screen::size());
    window.show();
    waitFor(probe.painted);
    return ns;
}

QList<qint64> readyNs;

void waitForRoot(AppDelegate *app) {
    QElapsedTimer limit;
    limit.start();
    while (!app->isRootShown() && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!qobject_cast<MainViewController *>(app->window()->rootViewController()))
        std::fprintf(stderr, "no tab frame\n");
}

qint64 appRound() {
    QElapsedTimer t;
    qint64 ns = 0;
    FirstPaint probe("Window", [&] { ns = t.nsecsElapsed(); });
    t.start();
    auto *app = new AppDelegate;
    Application::sharedApplication()->setDelegate(app);
    Application::sharedApplication()->finishLaunching();
    // The first frame shows the launch advert; the tab frame (and the sign-in flow) are made
    // under it right after.
    waitFor(probe.painted);
    waitForRoot(app);
    readyNs << t.nsecsElapsed();
    Application::sharedApplication()->enterBackground();
    delete app;
    DawnpageViewController::reset();
    QCoreApplication::processEvents();
    return ns;
}

double medianMs(const QList<qint64> &ns) {
    return median(ns) / 1e6;
}
} // namespace

// A child: starts the way the app does (or as a bare window), prints "painted" at the first
// frame and leaves.
int child(int argc, char **argv, bool bare, const QString &apiHost, const QString &dataDir) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    if (bare) {
        FirstPaint probe("BareWindow", printPainted);
        BareWindow window;
        window.setFixedSize(Screen::size());
        window.show();
        waitFor(probe.painted);
    } else {
        DataDir::setPath(dataDir);
        AppSettings::setApiHost(apiHost);
        FirstPaint probe("Window", printPainted);
        MainStoryboard::registerAll();
        AppDelegate app;
        Application::sharedApplication()->setDelegate(&app);
        Application::sharedApplication()->finishLaunching();
        waitFor(probe.painted);
        waitForRoot(&app);
        std::printf("ready\n");
        std::fflush(stdout);
        Application::sharedApplication()->setDelegate(nullptr);
        return 0;
    }
    return 0;
}

// One fresh process to its first frame and to its tab frame (the bare window: its frame), in
// nanoseconds.
struct ProcessTimes {
    qint64 painted = 0;
    qint64 ready = 0;
};
ProcessTimes processRound(const QString &mode, const QString &apiHost, const QString &dataDir) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {"--child", mode, apiHost, dataDir});
    ProcessTimes times;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        if (p.canReadLine()) {
            const QByteArray line = p.readLine();
            if (line.startsWith("painted"))
                times.painted = t.nsecsElapsed();
            if (line.startsWith("ready") || (mode == "bare" && times.painted))
                break;
            continue;
        }
        p.waitForReadyRead(5);
        if (t.elapsed() > 20000)
            break;
    }
    times.ready = t.nsecsElapsed();
    p.waitForFinished(5000);
    return times;
}

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv, qstrcmp(argv[2], "bare") == 0,
                     argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(),
                     argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir data;
    DataDir::setPath(data.path());
    Animation::setScale(0);
    FakeApi api;
    api.listen();
    AppSettings::setApiHost(api.host());
    MainStoryboard::registerAll();

    // A launch after the first one (no guide pages), signed out; one warm-up round of each.
    UserDefaults::standardUserDefaults()->setBool(true, "everLaunched");
    QList<qint64> bareProcess, appProcess, appReady;
    for (int i = 0; i <= rounds; ++i) {
        const ProcessTimes a = processRound("app", api.host(), data.path());
        const ProcessTimes b = processRound("bare", api.host(), data.path());
        if (i == 0)
            continue;
        appProcess << a.painted;
        appReady << a.ready;
        bareProcess << b.painted;
    }
    const double bareP = medianMs(bareProcess), appP = medianMs(appProcess);
    std::printf("process: bare window to first frame: %.1f ms, app to first frame: %.1f ms (medians of %d)\n",
                bareP, appP, rounds);
    std::printf("process: ratio %.2f (goal: at most 1.5)\n", bareP > 0 ? appP / bareP : 0.0);
    std::printf("process: app to its tab frame under the advert: %.1f ms\n", medianMs(appReady));

    QList<qint64> bare, app;
    for (int i = 0; i <= rounds; ++i) {
        const qint64 a = appRound();
        const qint64 b = bareRound();
        if (i == 0)
            continue;
        app << a;
        bare << b;
    }
    const double bareMs = medianMs(bare), appMs = medianMs(app);
    std::printf("in-process: bare window to first frame: %.2f ms, app launch to first frame: %.2f ms "
                "(medians of %d)\n",
                bareMs, appMs, rounds);
    std::printf("in-process: ratio %.2f\n", bareMs > 0 ? appMs / bareMs : 0.0);
    std::printf("in-process: app launch to its tab frame under the advert: %.2f ms\n", medianMs(readyNs));
    return 0;
}

#include "bench_startup.moc"
