#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Action;
class QNetworkReply;
class Request;

// One transfer and the requests waiting for its answer. A call identical to one on its way
// (`key`: the same engine, address, parameters, files and session) joins it instead of going
// out again, and each request hears the one answer, unless the calls started afresh in between
// (startAfresh: a change went out or was answered, or the person asked anew): an answer
// from before would not hold what changed. A change is joined whenever it is on its way: sent
// again it would be made twice. It lives as the reply's child; once nobody waits any more the
// transfer is aborted, which nobody hears, unless it carries a change: the server may have
// taken it already, so it runs to its end.
class SharedTransfer : public QObject {
    Q_OBJECT
public:
    struct Waiter {
        QPointer<Action> action;
        QPointer<Request> request;
        quint64 serial = 0;
    };

    // An empty key is never shared.
    SharedTransfer(QNetworkReply *reply, const QString &key, bool change);
    ~SharedTransfer() override;

    // The transfer on its way under `key` that started since the last startAfresh, or null.
    static SharedTransfer *running(const QString &key);
    // Calls asked from now on join no transfer that went out before.
    static void startAfresh();
    // The transfer that `reply` carries, or null.
    static SharedTransfer *of(const QNetworkReply *reply);

    QNetworkReply *reply() const;
    void join(Action *action, Request *request, quint64 serial);
    // The request (or every request of the action) waits no more.
    void leave(const Request *request);
    void leave(const Action *action);
    // The transfer has ended: nothing joins it any more; returns who still waits.
    QList<Waiter> finish();

private:
    void abortIfNobodyWaits();
    void unlist();

    QString m_key;
    bool m_change = false;
    quint64 m_round = 0;
    QList<Waiter> m_waiters;
};
