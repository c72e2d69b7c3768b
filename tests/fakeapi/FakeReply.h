#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

// What the local API server answers to one call.
//   FakeReply::ok({{"version", "2.0"}})            {"success":1,"msg":"",...}
//   FakeReply::refuse(1, "登录已失效")             {"success":0,"errorcode":1,"msg":...}
//   FakeReply::json(obj), FakeReply::raw("<html>"), FakeReply::status(500)
//   FakeReply::drop()                              closes the connection without an answer
//   FakeReply::redirect("http://127.0.0.1:9/x")    302 with that Location (relative is fine)
//   FakeReply::ok().after(2000)                    answers 2 s late
//   FakeReply::ok().held()                         waits for FakeApi::release(path)
//   FakeReply::ok().trickled(50)                   headers at once, then one body byte each 50 ms
struct FakeReply {
    enum class Kind { Body, Drop };
    Kind kind = Kind::Body;
    int httpStatus = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    bool hold = false;
    int trickleMs = 0;
    QByteArray location;

    static FakeReply json(const QJsonObject &object, int status = 200);
    static FakeReply ok(const QJsonObject &fields = {}, const QString &msg = QString(""));
    static FakeReply refuse(int errorcode, const QString &msg);
    static FakeReply raw(const QByteArray &body, int status = 200,
                         const QByteArray &contentType = "text/plain");
    static FakeReply status(int code, const QByteArray &body = {});
    static FakeReply drop();
    static FakeReply redirect(const QString &location, int status = 302);
    FakeReply after(int ms) const {
        FakeReply r = *this;
        r.delayMs = ms;
        return r;
    }
    FakeReply trickled(int everyMs) const {
        FakeReply r = *this;
        r.trickleMs = everyMs;
        return r;
    }
    FakeReply held() const {
        FakeReply r = *this;
        r.hold = true;
        return r;
    }
};
