#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "FakeApi.h"
#include "LongSampleTexts.h"

// shopfront-fakeapi --port N [--sample [--long-texts]] [--mutate RULE:SEED[:PATH]]: the local API
// server; its first line is "listening on PORT". --long-texts gives the sample user the long
// names of LongSampleTexts.h. --mutate rewrites the replies (of PATH, or of every path) by
// a rule of ReplyMutator.h, so the app can be tried against a server that answers wrongly.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 port = 0;
    bool sample = false;
    bool longTexts = false;
    std::optional<ReplyMutator> mutator;
    QString mutatedPath;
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
        } else if (args[i] == "--long-texts") {
            longTexts = true;
        } else if (args[i] == "--mutate" && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(':');
            const auto rule = ReplyMutator::ruleNamed(parts.value(0));
            bool ok = false;
            const uint seed = parts.value(1).toUInt(&ok);
            if (!rule || !ok) {
                std::fprintf(stderr, "shopfront-fakeapi: bad rule: %s (rules: %s)\n", qPrintable(args[i]),
                             qPrintable(ReplyMutator::ruleNames().join(", ")));
                return 2;
            }
            mutator = ReplyMutator(*rule, seed);
            mutatedPath = parts.value(2);
        } else {
            std::fprintf(
                stderr,
                "usage: shopfront-fakeapi --port N [--sample [--long-texts]] [--mutate RULE:SEED[:PATH]]\n");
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
    if (sample && longTexts)
        LongSampleTexts::load(api);
    if (mutator)
        api.mutate(*mutator, mutatedPath);
    std::printf("listening on %u\n", api.port());
    std::fflush(stdout);
    return app.exec();
}
