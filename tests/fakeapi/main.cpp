#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "FakeApi.h"

// shopfront-fakeapi --port N [--sample]: the local API server; its first line is
// "listening on PORT".
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 port = 0;
    bool sample = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--port" && i + 1 < args.size()) {
            bool ok = false;
            const uint p = args[++i].toUInt(&ok);
            if (!ok || p > 65535) {
                std::fprintf(stderr, "shopfront-fakeapi: bad port: %s\n", qPrintable(args[i]));
                return 2;
            }
            port = quint16(p);
        } else if (args[i] == "--sample") {
            sample = true;
        } else {
            std::fprintf(stderr, "usage: shopfront-fakeapi --port N [--sample]\n");
            return 2;
        }
    }
    FakeApi api;
    if (!api.listen(port)) {
        std::fprintf(stderr, "shopfront-fakeapi: cannot listen on port %u\n", port);
        return 1;
    }
    if (sample)
        api.loadSampleData();
    std::printf("listening on %u\n", api.port());
    std::fflush(stdout);
    return app.exec();
}
