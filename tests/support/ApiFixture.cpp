#include "support/ApiFixture.h"

#include <QPointer>
#include <QTest>

#include "framework/Action.h"
#include "framework/AppSettings.h"
#include "framework/Request.h"
#include "framework/UserInfo.h"
#include "support/TestWait.h"

ApiFixture::ApiFixture() {
    api.listen();
    api.page(probePath, FakeReply::ok());
    AppSettings::setApiHost(api.host());
}

ApiFixture::~ApiFixture() {
    UserInfo::clear();
    AppSettings::reset();
}

UserInfo *ApiFixture::signIn(const QString &mobile) {
    user = api.userByMobile(mobile);
    if (!user)
        user = &api.makeUser(mobile);
    return UserInfo::initModelFromDictionary(api.userReply(*user));
}

bool ApiFixture::waitForOutcome(Request *request, int timeoutMs) {
    // The request may go with its screen while we wait: that ends the wait too.
    QPointer<Request> guarded(request);
    return TestWait::until([guarded] { return !guarded || guarded->state() != Request::Sending; }, timeoutMs);
}

bool ApiFixture::probe() {
    // Work the app has queued already (a kit's answer, a queued call) runs first, so a call it
    // starts goes out before the probe.
    QCoreApplication::sendPostedEvents();
    Action action;
    auto *request = Request::create<Request>(&action);
    request->setPATH(probePath);
    const int before = api.count(probePath);
    action.Send(request);
    return waitForOutcome(request) && request->state() == Request::Success &&
           api.count(probePath) == before + 1;
}

StateLog::StateLog(Request *request) {
    connect(request, &Request::stateChanged, this, [this](int s) { states << s; });
}
