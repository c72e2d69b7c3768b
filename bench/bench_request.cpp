// The client's cost of one call: building its parameters and signature, then handling a goods
// reply of 20 and of 1000 items into records (parse, reply check, common fields, records),
// against QJsonDocument::fromJson alone on the same bytes.
//   build/bench/bench_request [rounds]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "framework/Action.h"
#include "framework/BaseRequest.h"
#include "framework/Model.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/store/DataDir.h"
#include "services/Product.h"

namespace {
// Its two fields carry the names of the total and list keys that goodsReply writes, so mapping a
// reply fills both. Q_OBJECT in a .cpp file needs the bench_request.moc include at the end.
class BenchGoodsArray : public Model {
    Q_OBJECT
    SF_FIELD(QVariant, total, setTotal)
    SF_LIST(Product, list, setList)
public:
    using Model::Model;
};

// main sets only the keyword and the two paging fields; sortfield and categoryid keep their
// initial values.
class BenchListRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, keyword, setKeyword)
    SF_FIELD(QString, sortfield, setSortfield)
    SF_FIELD(QString, categoryid, setCategoryid)
    SF_FIELD(int, pageindex, setPageindex)
    SF_FIELD(int, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        // The base runs first, so the path set below is the one that stands.
        BaseRequest::loadRequest();
        setPATH("/dt/sys/item/list/v1");
    }
    QString sign() override { return signTokenForm(); }
};

// Builds a compact reply body whose length grows with the item count. The total stays at 5000
// whatever the count, as for one page of a longer list.
QByteArray goodsReply(int items) {
    QJsonArray list;
    for (int i = 0; i < items; ++i) {
        // The row number makes the entries differ: i = 3 gives openiid AAH3xq9, itemid 520003 and
        // volume 1203.
        list.append(QJsonObject{{"openiid", QStringLiteral("AAH%1xq9").arg(i)},
                                {"itemid", 520000 + i},
                                {"title", QStringLiteral("夏季新款纯棉短袖T恤男士宽松半袖 %1").arg(i)},
                                {"price", "59.00"},
                                {"couponprice", "39.00"},
                                {"imageurl", QStringLiteral("http://img.example.com/i/%1.jpg").arg(i)},
                                {"linkurl", QStringLiteral("http://item.example.com/%1.htm").arg(i)},
                                {"volume", 1200 + i},
                                {"commission", "5.90"},
                                {"commissionrate", "10.00"},
                                {"advdesc", "包邮"},
                                {"advuid", "taobao"},
                                {"advertisename", "某某旗舰店"},
                                {"promise", true},
                                {"freightpayer", 1},
                                {"cashondelivery", false},
                                {"added", "0"},
                                {"collected", 0}});
    }
    return QJsonDocument(QJsonObject{{"success", 1}, {"msg", ""}, {"total", 5000}, {"list", list}})
        .toJson(QJsonDocument::Compact);
}

// Times each call of fn by itself and returns the median, so a few slow rounds hardly move the
// figure. It needs at least one round, since at() on an empty list is invalid. An even count takes
// the upper middle: 200 samples give index 100.
template <class Fn> double medianMicros(int rounds, Fn fn) {
    QList<double> samples;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        fn();
        // Dividing by a double keeps the fraction: 1500 ns becomes 1.5 µs.
        samples << t.nsecsElapsed() / 1000.0;
    }
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the user is filled in, so that stored data goes to a directory which is removed
    // when main returns.
    DataDir::setPath(dir.path());
    // atoi gives 0 for text that is not a number, which then becomes 3 rounds.
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 200;

    UserInfo::initModelFromDictionary(QJsonObject{
        {"openinfo", QJsonObject{{"openid", "oid0001"}, {"accesstoken", "0123456789abcdef01234567"}}},
        {"site", QJsonObject{{"siteid", "5001"}}},
        {"account", QJsonObject{{"memberid", "9001"}}}});
    Action action;
    // One request and one response serve all rounds, so the cost of creating them is not measured.
    auto *request = Request::create<BenchListRequest>(&action);
    request->setKeyword("T恤");
    request->setPageindex(1);
    request->setPagesize(20);
    auto *response = Response::response(&action);

    std::printf("%-10s %14s %14s %8s\n", "reply", "fromJson µs", "client µs", "ratio");
    for (int items : {20, 1000}) {
        const QByteArray body = goodsReply(items);
        // The large reply gets a tenth of the rounds: 200 becomes 20, and 10 becomes 3 rather than
        // 1.
        const int n = items > 100 ? std::max(3, rounds / 10) : rounds;
        // Writes to a volatile must happen, which keeps the compiler from dropping work whose
        // result is otherwise unused.
        volatile qsizetype sink = 0;
        const double base =
            medianMicros(n, [&] { sink = sink + QJsonDocument::fromJson(body).object().size(); });
        const double client = medianMicros(n, [&] {
            const QVariantMap params = request->requestParams();
            sink = sink + params.size();
            // The output has to be set before the steps below, because the response and the
            // records are both read from it.
            request->setOutput(Action::parseBody(body));
            request->setState(2);
            action.checkCode(request);
            response->initModelFromDictionary(request->output());
            BenchGoodsArray *records = Model::initModelFromDictionary<BenchGoodsArray>(request->output());
            sink = sink + records->list().size();
            // Deleted inside the timed call, so freeing the records is part of the client's cost
            // and memory does not pile up over the rounds.
            delete records;
        });
        // The ratio is client time over bare parse time: 2.00 means the whole call costs twice the
        // parse alone.
        std::printf("%-10s %14.1f %14.1f %8.2f\n", qPrintable(QStringLiteral("%1 items").arg(items)), base,
                    client, client / base);
    }
    UserInfo::clear();
    return 0;
}

#include "bench_request.moc"
