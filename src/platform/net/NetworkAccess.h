#pragma once
#include <QtGlobal>

class QByteArray;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The one HTTP engine of the main thread, for the server calls (Action) and the picture loader,
// unless they are handed one of their own. Made on first use, with no cache; shared connections
// to each host.
//   NetworkAccess::setManager(&myManager);   // a test or another deployment, before the calls
class NetworkAccess {
public:
    static QNetworkAccessManager *manager();
    // Not owned; it must outlive its use. Null goes back to the default engine.
    static void setManager(QNetworkAccessManager *manager);

    // Sends `request` with `verb` and `body` exactly once: when the connection drops before
    // the answer, the engine does not send it again (as it would by itself, a GET above all)
    // but ends the reply with QNetworkReply::ContentReSendError. The body goes with its
    // Content-Length, "0" for an empty one. For a call the server must not take twice.
    static QNetworkReply *sendOnce(QNetworkAccessManager *engine, QNetworkRequest request,
                                   const QByteArray &verb, const QByteArray &body);

    // Which limit ended a transfer (see limit()).
    enum class Limit { None, Deadline, Size };
    // Aborts the transfer once it has run `deadlineMs` in all (a server that trickles bytes is
    // abandoned too), or as soon as its body is known or seen to pass `capBytes`, before more of
    // it is buffered. The abort reaches the reply's finished() as OperationCanceledError.
    static void limit(QNetworkReply *reply, qint64 capBytes, int deadlineMs);
    static Limit limitHit(const QNetworkReply *reply);
};
