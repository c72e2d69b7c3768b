#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/LaunchOptions.h"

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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shopfront"));
    options.apply();

    // The app delegate starts here once it lands.
    return 0;
}
