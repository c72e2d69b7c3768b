#include "support/ApiFixture.h"

#include <QPointer>
#include <QTest>

#include "framework/AppSettings.h"
#include "framework/Request.h"
#include "framework/UserInfo.h"

ApiFixture::ApiFixture() {
    api.listen();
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
    return QTest::qWaitFor([guarded] { return !guarded || guarded->state() != 2; }, timeoutMs);
}

StateLog::StateLog(Request *request) {
    connect(request, &Request::stateChanged, this, [this](int s) { states << s; });
}
