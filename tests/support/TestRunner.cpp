#include "support/TestRunner.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {
// Qt Test's options that take a value, so that the value is not read as a function name.
const QSet<QString> kOptionsWithValue = {
    "-o",          "-maxwarnings", "-eventdelay",   "-keydelay",     "-mousedelay",  "-seed",
    "-iterations", "-median",      "-minimumvalue", "-minimumtotal", "-perfcounter", "-platform"};
const QSet<QString> kListingOptions = {"-functions", "-datatags", "-help", "--help", "-h"};

// The functions Qt Test runs: private argument-less void slots other than the fixtures.
QStringList testFunctions(const QMetaObject &tests) {
    QStringList names;
    for (int i = 0; i < tests.methodCount(); ++i) {
        const QMetaMethod method = tests.method(i);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0 || method.returnType() != QMetaType::Void)
            continue;
        const QString name = QString::fromLatin1(method.name());
        if (name.isEmpty() || name.endsWith("_data") || name == "initTestCase" || name == "cleanupTestCase" ||
            name == "init" || name == "cleanup" || names.contains(name))
            continue;
        names << name;
    }
    return names;
}
} // namespace

int TestRunner::run(int argc, char **argv, const QMetaObject &tests,
                    const std::function<int(int, char **)> &runHere) {
    QStringList options;
    bool runInProcess = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (kListingOptions.contains(arg)) {
            runInProcess = true;
        } else if (arg.startsWith('-')) {
            options << arg;
            if (kOptionsWithValue.contains(arg) && i + 1 < argc)
                options << QString::fromLocal8Bit(argv[++i]);
        } else {
            runInProcess = true; // a function named on the command line
        }
    }
    if (runInProcess)
        return runHere(argc, argv);

    int failures = 0;
    for (const QString &function : testFunctions(tests)) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList(options) << function);
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.error() == QProcess::FailedToStart) {
            std::fprintf(stderr, "FAIL!  : %s::%s() did not finish: %s\n", tests.className(),
                         qPrintable(function), qPrintable(child.errorString()));
            ++failures;
        } else {
            failures += child.exitCode();
        }
    }
    return qMin(failures, 127);
}
