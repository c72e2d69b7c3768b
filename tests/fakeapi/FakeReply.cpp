/*
 * Builds the replies for the fake server as plain value objects. ok() and refuse() hand their JSON
 * to json(), and status() and redirect() start from raw(), so each of these two sets the status
 * and body for its group; drop() changes the kind alone.
 */
#include "FakeReply.h"

#include <QJsonDocument>

FakeReply FakeReply::json(const QJsonObject &object, int status) {
    FakeReply r;
    r.httpStatus = status;
    r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return r;
}

FakeReply FakeReply::ok(const QJsonObject &fields, const QString &msg) {
    QJsonObject o = fields;
    // Replaces a "success" the caller passed, while a "msg" among the fields wins over the
    // argument.
    o.insert("success", 1);
    if (!o.contains("msg"))
        o.insert("msg", msg);
    return json(o);
}

FakeReply FakeReply::refuse(int errorcode, const QString &msg) {
    return json(QJsonObject{{"success", 0}, {"errorcode", errorcode}, {"msg", msg}});
}

FakeReply FakeReply::raw(const QByteArray &body, int status, const QByteArray &contentType) {
    FakeReply r;
    r.httpStatus = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

FakeReply FakeReply::status(int code, const QByteArray &body) {
    return raw(body, code);
}

FakeReply FakeReply::drop() {
    FakeReply r;
    r.kind = Kind::Drop;
    return r;
}

FakeReply FakeReply::redirect(const QString &location, int status) {
    FakeReply r = raw({}, status);
    r.location = location.toUtf8();
    return r;
}
