#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/store/DataDir.h"

// Every test runs with a fresh data folder of its own and Qt's test paths.
#define SF_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char **argv) {                                                                        \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                          \
        QApplication app(argc, argv);                                                                        \
        app.setApplicationName("shopfront-test");                                                            \
        QStandardPaths::setTestModeEnabled(true);                                                            \
        QTemporaryDir dataDir;                                                                               \
        DataDir::setPath(dataDir.path());                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
