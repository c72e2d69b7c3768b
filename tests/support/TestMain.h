#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/store/DataDir.h"
#include "support/TestRunner.h"
#include "support/TestWait.h"

// Every test function runs in a process of its own with a fresh data folder and Qt's test
// paths. No test reaches the session's D-Bus, so none ever touches the machine's keyring (the
// keyring test brings a private bus of its own).
#define SF_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char **argv) {                                                                        \
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");                                                               \
        return TestRunner::run(argc, argv, TestObject::staticMetaObject, [](int argc, char **argv) {         \
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                      \
            QApplication app(argc, argv);                                                                    \
            app.setApplicationName("shopfront-test");                                                        \
            QStandardPaths::setTestModeEnabled(true);                                                        \
            /* The request framework's console lines, quiet in the app, are checked by the tests. */         \
            QLoggingCategory::setFilterRules(QStringLiteral("shopfront.request.info=true"));                 \
            QTemporaryDir dataDir;                                                                           \
            DataDir::setPath(dataDir.path());                                                                \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            return QTest::qExec(&tc, argc, argv);                                                            \
        });                                                                                                  \
    }
