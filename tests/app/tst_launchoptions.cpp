/*
 * Takes command-line options through two outcomes: accepted values pass from parse to apply into
 * static settings, and refused ones make parse return false with a one-line message. The last test
 * starts the built program to see a refusal become its exit status. Because the settings are
 * shared by the whole process, the test that applies them also puts them back.
 */
#include <QProcess>
#include <QTest>

#include "app/LaunchOptions.h"
#include "framework/AppSettings.h"
#include "platform/store/DataDir.h"
#include "platform/ui/Screen.h"
#include "support/TestMain.h"

class TestLaunchOptions : public QObject {
    Q_OBJECT
private slots:
    void goodValuesAreApplied() {
        const QString before = DataDir::path();
        QTemporaryDir dir;
        LaunchOptions o;
        QVERIFY(o.parse({"shopfront", "--api-host", "127.0.0.1:8123", "--web-host", "web.local", "--data-dir",
                         dir.path(), "--screen", "320x568"}));
        o.apply();
        QCOMPARE(AppSettings::apiHost(), "127.0.0.1:8123");
        QCOMPARE(AppSettings::webHost(), "web.local");
        QCOMPARE(DataDir::path(), QDir(dir.path()).absolutePath());
        QCOMPARE(Screen::size(), QSize(320, 568));
        AppSettings::reset();
        DataDir::setPath(before);
        Screen::setSize({375, 667});
    }

    void badValuesAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        // 70000 is above 65535, the largest port number.
        QTest::newRow("port too big") << QStringList{"--api-host", "h:70000"};
        QTest::newRow("port zero") << QStringList{"--api-host", "h:0"};
        QTest::newRow("path in host") << QStringList{"--web-host", "h/x"};
        QTest::newRow("missing value") << QStringList{"--data-dir"};
        // Well formed, unlike the next row, yet still refused.
        QTest::newRow("screen not played") << QStringList{"--screen", "400x800"};
        QTest::newRow("screen garbage") << QStringList{"--screen", "big"};
    }
    void badValuesAreRefused() {
        QFETCH(QStringList, args);
        LaunchOptions o;
        // The rows hold options only, so the program name that parse expects first is added here.
        QVERIFY(!o.parse(QStringList{"shopfront"} + args));
        QVERIFY(!o.message().isEmpty());
        QVERIFY(!o.message().contains('\n'));
    }

    void appStopsWithStatus2OnABadValue() {
        const QString app = QCoreApplication::applicationDirPath() + "/../shopfront";
        if (!QFile::exists(app))
            QSKIP("the app is not built beside the tests");
        QProcess p;
        p.start(app, {"--screen", "1x1"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 2);
        // Trimming drops the line end after the message, so a newline found below would mean a
        // second line.
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        QVERIFY(err.contains("--screen"));
        QVERIFY(!err.contains('\n'));
    }
};

SF_TEST_MAIN(TestLaunchOptions)
#include "tst_launchoptions.moc"
