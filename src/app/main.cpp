#include <QApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/LaunchOptions.h"
#include "app/MainStoryboard.h"
#include "framework/UserInfo.h"
#include "platform/ui/Application.h"

namespace {
// The web page screen's engine: no sandbox when running as root (it refuses to start otherwise)
// and software rendering, so it runs on any display.
void prepareWebEngine() {
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        flags = (flags + " --disable-gpu").trimmed();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    // The engine prints its whole set-up at the first page; QT_LOGGING_RULES can still ask for it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}
} // namespace

int main(int argc, char **argv) {
    // Options first, so that a bad value stops before any window system is touched.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    LaunchOptions options;
    if (!options.parse(arguments)) {
        std::fprintf(stderr, "shopfront: %s\n", qPrintable(options.message()));
        return 2;
    }

    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shopfront"));
    options.apply();

    MainStoryboard::registerAll();
    AppDelegate delegate;
    Application *application = Application::sharedApplication();
    application->setDelegate(&delegate);
    // The signed-in user and their token are read before the first call: the keyring answers
    // asynchronously, and nothing waits for it in the middle of a call.
    UserInfo::restore(&app, [application] { application->finishLaunching(); });
    const int code = app.exec();
    application->setDelegate(nullptr);
    return code;
}
