#include "support/ApiFixture.h"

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
    return QTest::qWaitFor([request] { return request->state() != 2; }, timeoutMs);
}

StateLog::StateLog(Request *request) {
    connect(request, &Request::stateChanged, this, [this](int s) { states << s; });
}
