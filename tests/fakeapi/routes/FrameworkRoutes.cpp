#include "fakeapi/FakeApi.h"

// The calls of the app shell: update check, password sign-in, profile.
void installFrameworkRoutes(FakeApi &api) {
    // The app that calls is the newest there is: its own version and version code, so what it
    // stores lets the version-gated activities open.
    api.route("/dt/checkupdate/v1", SignForm::Token, [](const FakeRequest &) {
        return FakeReply::json({{"success", 0},
                                {"errorcode", 0},
                                {"msg", "当前已是最新版本"},
                                {"version", FAKEAPI_APP_VERSION},
                                {"versioncode", FAKEAPI_APP_VERSION_CODE},
                                {"version_int", FAKEAPI_APP_VERSION_CODE},
                                {"forceupdate", 0}});
    });
    api.route("/dt/login/v1", SignForm::Login, [&api](const FakeRequest &r) {
        FakeUser *user = api.userByMobile(r.field("userid"));
        if (!user || user->password != r.field("userpwd"))
            return FakeReply::refuse(2, "用户名或密码错误");
        return FakeReply::json(api.userReply(*user));
    });
    api.route("/dt/profile/get/v1", SignForm::Token, [&api](const FakeRequest &r) {
        FakeUser *user = api.userByOpenid(r.openid);
        if (!user)
            return FakeReply::refuse(1, "请先登录");
        return FakeReply::json(api.userReply(*user, ""));
    });
}
