#pragma once
#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;

// The one HTTP engine of the main thread, for the server calls (Action) and the picture loader,
// unless they are handed one of their own. Made on first use, with no cache; shared connections
// to each host.
//   NetworkAccess::setManager(&myManager);   // a test or another deployment, before the calls
class NetworkAccess {
public:
    static QNetworkAccessManager *manager();
    // Not owned; it must outlive its use. Null goes back to the default engine.
    static void setManager(QNetworkAccessManager *manager);

    // Which limit ended a transfer (see limit()).
    enum class Limit { None, Deadline, Size };
    // Aborts the transfer once it has run `deadlineMs` in all (a server that trickles bytes is
    // abandoned too), or as soon as its body is known or seen to pass `capBytes`, before more of
    // it is buffered. The abort reaches the reply's finished() as OperationCanceledError.
    static void limit(QNetworkReply *reply, qint64 capBytes, int deadlineMs);
    static Limit limitHit(const QNetworkReply *reply);
};
