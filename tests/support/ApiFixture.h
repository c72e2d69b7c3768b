#pragma once
#include <QJsonObject>
#include <QList>
#include <QObject>

#include "fakeapi/FakeApi.h"

class Request;
class UserInfo;

// A local API server on a free port with the app pointed at it, for one test function:
//   ApiFixture fx;                          // server up, AppSettings::apiHost set
//   fx.signIn();                            // a user on the server and as UserInfo::sharedInstance()
//   fx.api.script("/dt/x/v1", FakeReply::ok());
//   vm->action()->Send(request);
//   QVERIFY(ApiFixture::waitForOutcome(request));
// "Nothing was sent": after the step that must send nothing,
//   QVERIFY(fx.probe());                    // a call of our own has made the round trip
//   QCOMPARE(fx.api.count("/dt/x/v1"), 0);  // so a call started before it would be here
// Waiting for a call to be in flight, or for a late answer: FakeApi::hold / release /
// replyWritten (fakeapi/FakeApi.h).
class ApiFixture {
public:
    ApiFixture();
    ~ApiFixture();

    // Makes a user on the server and signs them in on the app's side.
    UserInfo *signIn(const QString &mobile = QStringLiteral("13800000000"));
    FakeUser *user = nullptr;

    // Waits until the request has left "sending" (state 2) after a send; false on time-out.
    static bool waitForOutcome(Request *request, int timeoutMs = 10000);

    // Sends an unsigned call to "/probe" through the app's network engine and waits for its
    // answer to come back; false on time-out. Every call the app started before has reached
    // the server (and any answer written before has reached the app) by then.
    bool probe();
    static constexpr const char *probePath = "/probe";

    FakeApi api;
};

// Records every state a request goes through.
class StateLog : public QObject {
    Q_OBJECT
public:
    explicit StateLog(Request *request);
    QList<int> states;
};
