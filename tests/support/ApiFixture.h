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
class ApiFixture {
public:
    ApiFixture();
    ~ApiFixture();

    // Makes a user on the server and signs them in on the app's side.
    UserInfo *signIn(const QString &mobile = QStringLiteral("13800000000"));
    FakeUser *user = nullptr;

    // Waits until the request has left "sending" (state 2) after a send; false on time-out.
    static bool waitForOutcome(Request *request, int timeoutMs = 10000);

    FakeApi api;
};

// Records every state a request goes through.
class StateLog : public QObject {
    Q_OBJECT
public:
    explicit StateLog(Request *request);
    QList<int> states;
};
