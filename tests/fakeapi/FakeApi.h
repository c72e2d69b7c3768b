#pragma once
// The local API server the tests and scripts/run talk to, on 127.0.0.1 only.
//
// In a test (tests/support/ApiFixture.h does the first two lines for you):
//   FakeApi api;
//   api.listen();                                   // a free port
//   AppSettings::setApiHost(api.host());            // "127.0.0.1:PORT"
//   api.script("/dt/getsysmsg/v1", FakeReply::ok({{"list", QJsonArray{}}}));  // every call
//   api.scriptOnce("/dt/getsysmsg/v1", FakeReply::status(500));              // the next call only
//   ... send ...
//   FakeRequest got = api.lastRequest("/dt/getsysmsg/v1");
//   QCOMPARE(got.field("pageindex"), "1");
//
// Every call is checked like the real server does: header "x-client-identifier: IOS",
// "version" "v1", a numeric "timestamp" and the "sign" in the form of the path's request class
// (SignForm.h). A failed check answers {"success":0,"errorcode":...,"msg":...} before any
// script or route: errorcode 1 for an unknown open id (the sign-in has ended), 1001 client
// header, 1002 version, 1003 timestamp, 1004 signature.
//
// Paths with built-in answers are installed per area from routes/Routes.cpp: add a file
// routes/<Area>Routes.cpp with `void install<Area>Routes(FakeApi &api)` calling api.route(...)
// and one line in routes/Routes.cpp. A handler gets the checked FakeRequest: its `openid` is
// the signed-in user of a token-form call (empty for a call made while signed out, which the
// server accepts with the "(null)" signature; refuse it with FakeReply::refuse(1, ...) where
// the path needs a user). Content meant for scripts/run only goes behind api.sampleMode().
// A path without route or script answers HTTP 404.
//
// Holding answers, for tests that need a call to be in flight, or to know that nothing more
// was sent, without sleeping:
//   api.hold(path);                                 // calls to path are received (logged,
//                                                   // requestReceived) but not answered yet
//   api.scriptOnce(path, FakeReply::ok().held());   // or only this one answer waits
//   QTRY_COMPARE(api.heldCount(path), 1);           // the call is in flight now
//   api.release(path);                              // writes the waiting answers in arrival
//                                                   // order and stops holding the path
//   api.release(path, 1);                           // only the first; the path stays held
// replyWritten(request) fires once an answer has gone out (or the connection was dropped).
// A "nothing was sent" check sends a probe afterwards (ApiFixture::probe()) and counts then.
#include <QAbstractHttpServer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <deque>
#include <functional>
#include <optional>

#include "FakeReply.h"
#include "FakeRequest.h"
#include "FakeUser.h"
#include "ReplyMutator.h"
#include "SignForm.h"

using FakeHandler = std::function<FakeReply(const FakeRequest &)>;

class FakeApi : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit FakeApi(QObject *parent = nullptr);

    // Listens on 127.0.0.1 (0: any free port); returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // Built-in answer of a path (area route files); the form decides how calls are checked.
    void route(const QString &path, SignForm form, FakeHandler handler);
    void route(const QString &path, FakeHandler handler) {
        route(path, signFormForPath(path), std::move(handler));
    }
    SignForm signForm(const QString &path) const;
    void setSignForm(const QString &path, SignForm form) { m_forms.insert(path, form); }

    // Scripted answers win over routes: a one-off queue first, then the standing answer.
    void script(const QString &path, const FakeReply &reply) { m_scripts.insert(path, reply); }
    void script(const QString &path, FakeHandler handler) {
        m_scriptHandlers.insert(path, std::move(handler));
    }
    void scriptOnce(const QString &path, const FakeReply &reply) { m_once[path].append(reply); }
    // As a front such as nginx (whose default is 8 KB): a call whose request line ("GET /path?query
    // HTTP/1.1") is longer than `bytes` is answered 414 and reaches no route. 0: no limit.
    void limitRequestLine(int bytes) { m_requestLineLimit = bytes; }
    // Pages and pictures served as they are, without the call checks (a browser sends none).
    void page(const QString &path, const FakeReply &reply) { m_pages.insert(path, reply); }
    // A PNG picture made the first time it is asked for and then kept: encoding every sample
    // picture for every server took most of the time of a short test, and most never load one.
    void picture(const QString &path, std::function<QByteArray()> makePng) {
        m_pictures.insert(path, std::move(makePng));
    }
    // Pages made per call under a path prefix ("/notice/" answers "/notice/7.htm"), also unchecked.
    void pages(const QString &prefix, FakeHandler page) { m_pagePrefixes.insert(prefix, std::move(page)); }
    void clearScripts();
    // Turns the checks off (a test of what the app does with a reply the checks would refuse).
    void setChecking(bool on) { m_checking = on; }

    // Replies rewritten before they go out (ReplyMutator.h), of one path or, without a path, of
    // every path but the pages; a path's own rule wins over the rule for all.
    void mutate(const ReplyMutator &mutator, const QString &path = {}) { m_mutators.insert(path, mutator); }
    void stopMutating() { m_mutators.clear(); }
    // What the rules did, a line per rewritten reply ("/dt/x/v1 #1: null at site.shopname").
    QStringList mutations() const { return m_mutations; }
    void clearMutations() { m_mutations.clear(); }

    // Answers that wait (see the top of this file).
    void hold(const QString &path) { m_holding.insert(path); }
    void release(const QString &path, int count = -1);
    int heldCount(const QString &path) const { return int(m_held.value(path).size()); }

    // Users and their sign-ins.
    FakeUser &addUser(const FakeUser &user);
    FakeUser *userByOpenid(const QString &openid);
    FakeUser *userByMobile(const QString &mobile);
    // The reply of a sign-in: "success", "msg", "openinfo", "site", "account", "state".
    QJsonObject userReply(const FakeUser &user, const QString &msg = QStringLiteral("登录成功")) const;
    // A new user with made-up ids and a fresh token (mobile and password as given).
    FakeUser &makeUser(const QString &mobile = QStringLiteral("13800000000"),
                       const QString &password = QStringLiteral("123456"));

    // Everything received, in order.
    QList<FakeRequest> requests() const { return m_log; }
    QList<FakeRequest> requestsTo(const QString &path) const;
    FakeRequest lastRequest(const QString &path = {}) const;
    int count(const QString &path) const { return requestsTo(path).size(); }
    void clearRequests() { m_log.clear(); }

    // The sample data for scripts/run (a signed-up user, "13800000000" / "123456").
    void loadSampleData();
    bool sampleMode() const { return m_sample; }

signals:
    void requestReceived(const FakeRequest &request);
    void replyWritten(const FakeRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    FakeReply answer(FakeRequest &request);
    bool isPage(const QString &path) const;
    FakeReply mutated(const FakeRequest &request, const FakeReply &reply);
    std::optional<FakeReply> check(FakeRequest &request);
    struct Held {
        QPointer<QTcpSocket> socket;
        FakeRequest request;
        FakeReply reply;
    };
    void send(QTcpSocket *socket, const FakeReply &reply);
    void answerNow(QTcpSocket *socket, const FakeRequest &request, const FakeReply &reply);

    quint16 m_port = 0;
    bool m_checking = true;
    bool m_sample = false;
    int m_nextUser = 1;
    QHash<QString, SignForm> m_forms;
    QHash<QString, FakeHandler> m_routes;
    QHash<QString, FakeReply> m_scripts;
    QHash<QString, FakeHandler> m_scriptHandlers;
    QHash<QString, QList<FakeReply>> m_once;
    QHash<QString, FakeReply> m_pages;
    int m_requestLineLimit = 0;
    QHash<QString, std::function<QByteArray()>> m_pictures;
    QMap<QString, FakeHandler> m_pagePrefixes;
    QSet<QString> m_holding;
    QHash<QString, QList<Held>> m_held;
    std::deque<FakeUser> m_users;
    QList<FakeRequest> m_log;
    QMap<QString, ReplyMutator> m_mutators;
    QHash<QString, int> m_mutatedCalls;
    QStringList m_mutations;
};

// Calls every area's install function (routes/Routes.cpp).
void installAllRoutes(FakeApi &api);
