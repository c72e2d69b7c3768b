#pragma once
#include <QJsonObject>
#include <QObject>
#include <QVariant>

#include "platform/Property.h"

class BaseViewModel;
class Request;

// The common reply fields a view model keeps beside each request. Every field is observable.
//   `success`   the reply's "success" read as a truth value (false where missing)
//   `errorcode` the reply's "errorcode" as it came (a number or a text; invalid when none)
//   `msg`       the reply's "msg", or the failure's text
//   `state`     the reply's own "state" field, which some calls use
class Response : public QObject {
    Q_OBJECT
    SF_PROPERTY(bool, success, setSuccess)
    SF_PROPERTY(QVariant, errorcode, setErrorcode)
    SF_PROPERTY(QString, msg, setMsg)
    SF_PROPERTY(QVariant, state, setState)
public:
    explicit Response(QObject *parent = nullptr) : QObject(parent) {}
    static Response *response(QObject *parent = nullptr) { return new Response(parent); }

    // success, msg and state from a reply; errorcode is left as it was.
    void initModelFromDictionary(const QJsonObject &reply);
    // A failed call: success false, errorcode from the request's last reply, msg its discription.
    // A code that ends a session is kept only if the call was sent in the session signed in now;
    // one about an ended session leaves code and msg empty.
    void initModelFailed(const Request *request);
    // Whether a failure's code says the server has ended the session: the number 1 or the text "1",
    // read as a whole count (nothing that merely starts like 1).
    static bool endsSession(const QVariant &errorcode);
    // A reply's "msg" as the text of a reason: only a JSON text is one. A number or a truth value
    // there (0, -1, true) is no reason, and reads as none (a null text).
    static QString reasonOf(const QJsonObject &reply);
    // The same, also copied into the view model (whose errorcode the screen watches).
    void initModelFailed(const Request *request, BaseViewModel *viewModel);
};
