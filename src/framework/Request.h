#pragma once
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include <QNetworkReply>

#include "framework/RequestClasses.h"
#include "framework/RequestError.h"
#include "platform/Property.h"

// Qt's old-style METHOD() macro would eat the `METHOD` field below.
#ifdef METHOD
#undef METHOD
#endif

class UploadFile;

// One server call and its last outcome. Make one with
//   auto *request = Request::create<UpdateRequest>(this);   // runs loadRequest
// observe its `state` (a Request::State: Success, also for a request never sent,
// TransportFailure, Sending, Refused) and send it through an Action (SceneModel::SEND_ACTION).
// Everything here changes on the main thread only.
class Request : public QObject {
    Q_OBJECT
public:
    // The values of `state`; their numbers are fixed.
    enum State : int { Success = 0, TransportFailure = 1, Sending = 2, Refused = 3 };
    Q_ENUM(State)

private:
    SF_PROPERTY(int, state, setState)
    SF_PROPERTY(QString, discription, setDiscription)
    SF_PROPERTY(QString, responseString, setResponseString)
    SF_PROPERTY(double, progress, setProgress)
    SF_FIELD(bool, freezable, setFreezable)
    SF_FIELD(QString, HOST, setHOST)
    SF_FIELD(QString, PATH, setPATH)
    SF_FIELD(QString, METHOD, setMETHOD)
    Q_PROPERTY(QJsonObject output READ output NOTIFY outputChanged)
    Q_PROPERTY(RequestError error READ error)
public:
    explicit Request(QObject *parent = nullptr) : QObject(parent) {}
    // A request that goes away ends its running transfer without a word (unless another
    // request waits for the same transfer).
    ~Request() override;

    template <class T> static T *create(QObject *parent = nullptr) {
        // Named here, the class is among RequestClasses from the start.
        (void)RequestClasses::Registered<T>::listed;
        T *request = new T(parent);
        static_cast<Request *>(request)->initRequest();
        return request;
    }
    void initRequest() { loadRequest(); }

    // A subclass runs the base's first, then sets PATH (and METHOD "POST" for an upload).
    virtual void loadRequest();

    // The parsed JSON object of the last reply; an empty object while hasOutput() is false.
    QJsonObject output() const { return m_output.value_or(QJsonObject()); }
    bool hasOutput() const { return m_output.has_value(); }
    void setOutput(const std::optional<QJsonObject> &output);

    RequestError error() const { return m_error; }
    void setError(const RequestError &error) { m_error = error; }

    // The transfer last started for this request (null once it has finished).
    QNetworkReply *op() const { return m_op; }
    void setOp(QNetworkReply *op) { m_op = op; }

    bool succeed() const { return hasOutput() && state() == Success; }
    bool failed() const { return state() == TransportFailure || state() == Refused; }
    bool sending() const { return state() == Sending; }
    // Whether the session the last transfer was sent in (its token, or nobody) has ended or
    // been replaced since, also by a sign-in that was handed the same token again: a reply
    // that ends a session then speaks of one that is gone.
    bool sentInAnotherSession() const;
    // The moment of the session's changes (UserInfo::changeMoment) when the last transfer was
    // asked: a profile reply reads the changes made since as newer than itself.
    quint64 askedAtUserChange() const { return m_askedAtUserChange; }

    // Whether a reply whose "success" reads as 1 holds what this call needs (a sign-in its
    // "openinfo", say); one that does not is refused with invalidReplyText().
    virtual bool hasWhatTheCallNeeds(const QJsonObject &reply) const { return true; }
    // The text of a reply that cannot be used: not a JSON object, lacking what the call needs,
    // too long, or a refusal that gives no reason of its own.
    static QString invalidReplyText() { return QStringLiteral("服务器响应无效。"); }

    // Whether the call changes what the server holds (adds, deletes, edits, uploads, collects,
    // ...): it goes out on its own unless the same change is on its way (then it waits for that
    // answer), its transfer is never called back, and no call asked after it is sent, or after
    // it is answered, takes an answer from a call started before.
    virtual bool changesWhatTheServerHolds() const { return METHOD() == QLatin1String("POST"); }

    // What a change the server took does to the session's record of changes (SessionChanges,
    // the user record's fields), made from the call's fields when it is sent. It runs once with
    // the successful reply, before anyone hears it, and also when nobody does any more (the
    // screen that asked has closed).
    using ChangeNote = std::function<void(const QJsonObject &reply)>;
    virtual ChangeNote noteOfChange() const { return {}; }

    // The file parts of an upload, keyed by any name; each goes out under its own key.
    virtual QMap<QString, UploadFile *> requestFiles() const { return {}; }
    // The parameters of the call (BaseRequest builds them).
    virtual QVariantMap requestParams() { return {}; }

    // The names of the properties that `cls` itself declares, in declaration order.
    static QStringList getPropertyList(const QMetaObject *cls);

signals:
    void outputChanged(const QJsonObject &output);

private:
    friend class Action;
    std::optional<QJsonObject> m_output;
    RequestError m_error;
    QPointer<QNetworkReply> m_op;
    quint64 m_sendSerial = 0;
    QString m_sentSession;
    quint64 m_askedAtUserChange = 0;
    quint64 m_sentSessionSerial = 0;
};

template <class T> struct RequestClasses::Registered {
    static inline const bool listed = RequestClasses::add(
        &T::staticMetaObject, [](QObject *parent) -> Request * { return Request::create<T>(parent); });
};
