/*
 * Serves the reset code, the reset itself, the password change and the identity check, each
 * writing straight into the api's user records. A reset takes two calls: the first returns an
 * smsid, the second must send it back with the same mobile and the code. Who holds which identity
 * card is remembered apart from the users, in a state object owned by the handler that needs it.
 */
#include <QHash>
#include <QRegularExpression>
#include <memory>

#include "fakeapi/FakeApi.h"
#include "fakeapi/routes/AccountRoutes.h"

// Password reset, password change and identity authentication. The reset's SMS codes are kept
// with the other codes the server sends (FakeAccounts: every code is its `smsCode`, "666666").
namespace {
// Keys are put in upper case, so a final x and a final X name the same card.
struct FormsState {
    QHash<QString, QString> cardHolders; // identity-card number -> open id of its holder
};
} // namespace

void installFormsRoutes(FakeApi &api) {
    FakeAccounts *accounts = FakeAccounts::of(api);
    // The handler's copy of this pointer keeps the state alive after the function returns. Each
    // call of the function makes a fresh state, so two servers do not share card holders.
    auto state = std::make_shared<FormsState>();

    api.route("/dt/findpwd/mobile/validate/v1", SignForm::Mobile, [&api, accounts](const FakeRequest &r) {
        const QString mobile = r.field("mobile");
        // The reverse of registration: the number must already have a member.
        if (!api.userByMobile(mobile))
            return FakeReply::refuse(2, "该手机号尚未注册");
        FakeSms sms{accounts->nextSmsid++, mobile, accounts->smsCode, false};
        accounts->sms.append(sms);
        return FakeReply::ok({{"smsid", sms.smsid}}, "验证码已发送");
    });

    api.route("/dt/resetpwd/v1", SignForm::Mobile, [&api, accounts](const FakeRequest &r) {
        FakeSms *sms = accounts->findSms(r.field("smsid"), r.field("mobile"));
        if (!sms || sms->used || sms->code != r.field("valcode"))
            return FakeReply::refuse(2, "验证码错误");
        FakeUser *user = api.userByMobile(r.field("mobile"));
        if (!user)
            return FakeReply::refuse(2, "该手机号尚未注册");
        // Every refusal comes before the code is marked used, so after a too short password the
        // same code can be sent again.
        if (r.field("password").size() < 6)
            return FakeReply::refuse(2, "密码至少6位");
        user->password = r.field("password");
        sms->used = true;
        return FakeReply::ok({}, "密码重置成功");
    });
    api.route("/dt/changepwd/v1", SignForm::Token, [&api](const FakeRequest &r) {
        FakeUser *user = api.userByOpenid(r.openid);
        if (!user)
            return FakeReply::refuse(1, "请先登录");
        if (user->password != r.field("password"))
            return FakeReply::refuse(2, "原密码错误");
        if (r.field("newpassword").size() < 6)
            return FakeReply::refuse(2, "密码至少6位");
        user->password = r.field("newpassword");
        return FakeReply::ok({}, "密码修改成功");
    });

    api.route("/dt/member/auth/v1", SignForm::Token, [&api, state](const FakeRequest &r) {
        // Fifteen or eighteen characters: 14 or 17 digits, then a digit or an x in either case.
        static const QRegularExpression card(QStringLiteral("^(\\d{14}|\\d{17})(\\d|[xX])$"));
        FakeUser *user = api.userByOpenid(r.openid);
        if (!user)
            return FakeReply::refuse(1, "请先登录");
        const QString name = r.field("name").trimmed();
        const QString cardid = r.field("cardid");
        if (name.isEmpty() || !card.match(cardid).hasMatch())
            return FakeReply::refuse(2, "姓名或身份证号不正确");
        const QString holder = state->cardHolders.value(cardid.toUpper());
        // An unknown card gives an empty holder. The same member may authenticate with the same
        // card again, which just writes the record anew.
        if (!holder.isEmpty() && holder != user->openid)
            return FakeReply::refuse(2, "该身份证号已被认证");
        state->cardHolders.insert(cardid.toUpper(), user->openid);
        user->account.insert("realname", r.field("name"));
        user->account.insert("cardid", cardid);
        return FakeReply::ok({}, "认证成功");
    });
}
