#include "fakeapi/FakeApi.h"
#include "fakeapi/FakeReply.h"
#include "fakeapi/FakeRequest.h"
#include "fakeapi/SignForm.h"

// The home tab's own call: the device's push client id, for a signed-in user.
void installHomeRoutes(FakeApi &api) {
    api.route("/dt/getui/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        if (r.field("clientid").trimmed().isEmpty())
            return FakeReply::refuse(2, "参数错误");
        return FakeReply::ok();
    });
}
