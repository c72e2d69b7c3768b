/*
 * Serves code sending, registration, outside sign-in and phone binding, with the codes and
 * bindings held in one FakeAccounts object that is a child of the api. A validate call appends a
 * code and returns its smsid; register2 and bindMember look that smsid up together with the mobile
 * and spend the code once their other checks have passed. checkLogin goes from kind and key to a
 * binding, and from the bound mobile to the member.
 */
#include "fakeapi/routes/AccountRoutes.h"

#include <QRegularExpression>
#include <optional>

#include "fakeapi/FakeApi.h"

// Looks among the api's direct children and creates the object on the first call, so all callers
// share the same codes and bindings; as a child it is deleted with the api.
FakeAccounts *FakeAccounts::of(FakeApi &api) {
    if (auto *accounts = api.findChild<FakeAccounts *>(QString(), Qt::FindDirectChildrenOnly))
        return accounts;
    return new FakeAccounts(&api);
}

// Appends without looking for an existing pair. findOutside returns the first match, so a second
// binding of the same kind and key has no effect.
void FakeAccounts::bindOutside(int loginType, const QString &key, const QString &mobile) {
    outside.append({loginType, key, mobile});
}

// The result points into `outside`, so it holds only until that list is changed.
const FakeOutsideAccount *FakeAccounts::findOutside(int loginType, const QString &key) const {
    for (const FakeOutsideAccount &a : outside)
        if (a.loginType == loginType && a.key == key)
            return &a;
    return nullptr;
}

// The ids are compared as text, so "01001" does not find 1001. The result points into `sms` and
// must not be kept across an append.
FakeSms *FakeAccounts::findSms(const QString &smsid, const QString &mobile) {
    for (FakeSms &s : sms)
        if (QString::number(s.smsid) == smsid && s.mobile == mobile)
            return &s;
    return nullptr;
}

namespace {
// Eleven digits, the first a 1 and the second 2 to 9: "13800000000" passes, "11800000000" does
// not.
bool isMobile(const QString &text) {
    static const QRegularExpression re(QStringLiteral("^1[2-9][0-9]{9}$"));
    return re.match(text).hasMatch();
}

// The outside account a check or binding call speaks of, by its kind.
QString outsideKey(const FakeRequest &r) {
    // A missing or non-numeric loginType reads as 0 and gives an empty key, just as a missing
    // field does.
    switch (r.field("loginType").toInt()) {
    case 1:
        return r.field("accessToken");
    case 2:
        return r.field("uid");
    case 3:
        return r.field("openId");
    default:
        return {};
    }
}

// A member's record as the outside-login paths answer it: any "state" but 1 means bound.
QJsonObject boundReply(const FakeApi &api, const FakeUser &user, const QString &msg) {
    QJsonObject reply = api.userReply(user, msg);
    reply.insert("state", 0);
    return reply;
}

FakeUser &newMember(FakeApi &api, const QString &mobile, const QString &password) {
    FakeUser &user = api.makeUser(mobile, password);
    user.site.insert("shopname", ""); // a new member has not opened a store yet
    user.site.insert("slogan", "");
    return user;
}

// Checks the code of a registration or binding: null when it is the code sent to that number.
std::optional<FakeReply> checkCode(FakeAccounts *accounts, const QString &smsid, const QString &mobile,
                                   const QString &code) {
    FakeSms *sms = accounts->findSms(smsid, mobile);
    // An unknown smsid, another number, a used code and a wrong text all get the same refusal.
    // `used` is only read here, so a check that fails later does not spend the code.
    if (!sms || sms->used || sms->code != code)
        return FakeReply::refuse(2, "验证码错误");
    return std::nullopt;
}
} // namespace

// Sign-in through outside accounts, SMS codes, registration and phone binding.
void installAccountRoutes(FakeApi &api) {
    FakeAccounts *accounts = FakeAccounts::of(api);

    api.route("/dt/mobile/validate/v1", SignForm::Mobile, [accounts](const FakeRequest &r) {
        if (!isMobile(r.field("mobile")))
            return FakeReply::refuse(2, "手机号码格式不正确");
        // The code text is copied into the record, so setting smsCode later changes only the codes
        // sent after that.
        FakeSms sms{accounts->nextSmsid++, r.field("mobile"), accounts->smsCode, false};
        accounts->sms.append(sms);
        return FakeReply::ok({{"smsid", sms.smsid}}, "验证码已发送");
    });

    api.route("/dt/register2/v1", SignForm::Mobile, [&api, accounts](const FakeRequest &r) {
        const QString mobile = r.field("mobile");
        if (!isMobile(mobile))
            return FakeReply::refuse(2, "手机号码格式不正确");
        if (api.userByMobile(mobile))
            return FakeReply::refuse(2, "该手机号码已注册");
        if (r.field("userpwd").size() < 6)
            return FakeReply::refuse(2, "密码不能少于6位");
        if (auto refusal = checkCode(accounts, r.field("smsid"), mobile, r.field("valcode")))
            return *refusal;
        // checkCode has just found this smsid and mobile and nothing has left the list since, so
        // findSms cannot return null here.
        accounts->findSms(r.field("smsid"), mobile)->used = true;
        return FakeReply::json(api.userReply(newMember(api, mobile, r.field("userpwd")), "注册成功"));
    });

    api.route("/thirdParty/login/checkLogin", SignForm::OutsideLogin, [&api, accounts](const FakeRequest &r) {
        const int type = r.field("loginType").toInt();
        if (type < 1 || type > 3)
            return FakeReply::refuse(2, "不支持的登录方式");
        // For kind 1 the key is the access token itself; kinds 2 and 3 need both the token and
        // their own id field.
        if (r.field("accessToken").isEmpty() || outsideKey(r).isEmpty())
            return FakeReply::refuse(2, "授权信息不完整");
        const FakeOutsideAccount *bound = accounts->findOutside(type, outsideKey(r));
        FakeUser *user = bound ? api.userByMobile(bound->mobile) : nullptr;
        // State 1 means not bound, whether no binding exists or its mobile belongs to no member.
        // It is still a success reply, not a refusal.
        if (!user)
            return FakeReply::json({{"success", 1}, {"msg", ""}, {"state", 1}});
        return FakeReply::json(boundReply(api, *user, "登录成功"));
    });

    api.route("/thirdParty/login/bindMember", SignForm::Mobile, [&api, accounts](const FakeRequest &r) {
        const int type = r.field("loginType").toInt();
        const QString mobile = r.field("mobile");
        if (type < 1 || type > 3)
            return FakeReply::refuse(2, "不支持的登录方式");
        if (r.field("accessToken").isEmpty() || outsideKey(r).isEmpty())
            return FakeReply::refuse(2, "授权信息不完整");
        if (!isMobile(mobile))
            return FakeReply::refuse(2, "手机号码格式不正确");
        if (auto refusal = checkCode(accounts, r.field("smsid"), mobile, r.field("smscode")))
            return *refusal;
        // Stands before the code is marked used, so this refusal leaves the code good for another
        // try.
        if (accounts->findOutside(type, outsideKey(r)))
            return FakeReply::refuse(2, "该账号已绑定手机号码");
        accounts->findSms(r.field("smsid"), mobile)->used = true;
        FakeUser *user = api.userByMobile(mobile);
        // A number that already has a member gets the binding added to that member; otherwise a
        // new one is made with an empty password.
        if (!user)
            user = &newMember(api, mobile, QString());
        accounts->bindOutside(type, outsideKey(r), mobile);
        return FakeReply::json(boundReply(api, *user, "绑定成功"));
    });
}
