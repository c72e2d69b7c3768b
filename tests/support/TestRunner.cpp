#include "support/TestRunner.h"

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

    // Each function runs in a child forked from this process, which has loaded and linked every
    // library but has made no application object, started no thread and touched no state: the
    // child starts as fresh as a new process would, without paying for the loading again.
    std::fflush(nullptr);
    int failures = 0;
    for (const QString &function : testFunctions(tests)) {
        const pid_t child = fork();
        if (child == 0) {
            QList<QByteArray> args{QByteArray(argv[0])};
            for (const QString &option : std::as_const(options))
                args << option.toLocal8Bit();
            args << function.toLocal8Bit();
            std::vector<char *> childArgv;
            for (QByteArray &arg : args)
                childArgv.push_back(arg.data());
            childArgv.push_back(nullptr);
            const int status = runHere(int(args.size()), childArgv.data());
            std::fflush(nullptr);
            std::exit(status);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            std::fprintf(stderr, "FAIL!  : %s::%s() did not finish: %s\n", tests.className(),
                         qPrintable(function),
                         child < 0             ? std::strerror(errno)
                         : WIFSIGNALED(status) ? strsignal(WTERMSIG(status))
                                               : "no exit status");
            ++failures;
        } else {
            failures += WEXITSTATUS(status);
        }
    }
    return qMin(failures, 127);
}
