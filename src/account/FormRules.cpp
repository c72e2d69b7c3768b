/*
 * Judges form texts against ordered rule tables without touching any widget. Each table names its
 * fields by string, and firstFailure walks it with passes, which looks the texts up under those
 * same names. A name in a table therefore has to match the key the screen uses, or the rule reads
 * an empty text. The order within a table decides which message the user sees first.
 */
#include "account/FormRules.h"

#include <QRegularExpression>

#include "framework/BaseViewController.h"
#include "widgets/util/UIUtil.h"

namespace {
FormRule rule(const QString &field, FormRule::Check check, const QString &text, const QString &focus,
              const QString &other = {}) {
    return FormRule{field, check, text, focus, other};
}
} // namespace

// Tests the shape only: no check digit is computed. 17 digits and "X" (18 characters) pass, 14
// digits and a digit (15) pass, 16 digits fail. Without Unicode options \d accepts ASCII digits
// alone.
bool FormRules::isIdentityCard(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{14}|\\d{17})(\\d|[xX])$"));
    // "$" would also match before a final line break: the match must cover the whole text.
    const QRegularExpressionMatch match = pattern.match(text);
    return !text.isEmpty() && match.hasMatch() && match.capturedLength() == text.size();
}

// A name absent from `values` reads as empty text, so it fails NotBlank and AtLeast6, while SameAs
// passes when both names are absent.
bool FormRules::passes(const FormRule &r, const Values &values) {
    const QString text = values.value(r.field);
    switch (r.check) {
    case FormRule::NotBlank:
        return !BaseViewController::isBlankString(text);
    case FormRule::AtLeast6:
        return text.size() >= 6;
    case FormRule::Mobile:
        return UIUtil::isValidateMobile(text);
    case FormRule::IdentityCard:
        return isIdentityCard(text);
    case FormRule::SameAs:
        return text == values.value(r.other);
    }
    return false;
}

// Stops at the first failing rule. An empty password fails both NotBlank and AtLeast6, but only
// the NotBlank text comes back because that rule stands first.
std::optional<FormRule> FormRules::firstFailure(const QList<FormRule> &rules, const Values &values) {
    for (const FormRule &r : rules) {
        if (!passes(r, values))
            return r;
    }
    return std::nullopt;
}

QList<FormRule> FormRules::mobileRules(const QString &field) {
    return {rule(field, FormRule::NotBlank, QStringLiteral("请输入手机号码！"), field),
            rule(field, FormRule::Mobile, QStringLiteral("请输入正确的手机号码！"), field)};
}

// At least 6 characters, although the text asks for more than 6.
QList<FormRule> FormRules::passwordRules(const QString &field) {
    return {rule(field, FormRule::NotBlank, QStringLiteral("请输入密码！"), field),
            rule(field, FormRule::AtLeast6, QStringLiteral("请输入大于6位的密码！"), field)};
}

FormRule FormRules::codeEntered(const QString &field) {
    return rule(field, FormRule::NotBlank, QStringLiteral("请输入验证码！"), field);
}

// The id is no input field, so the focus is left empty and the message alone is shown.
FormRule FormRules::codeAskedFor(const QString &smsidField) {
    return rule(smsidField, FormRule::NotBlank, QStringLiteral("请点击获取验证码！"), QString());
}

QList<FormRule> FormRules::register1() {
    return mobileRules(QStringLiteral("mobileView")) + passwordRules(QStringLiteral("lbPwd"));
}

QList<FormRule> FormRules::binding1() {
    return mobileRules(QStringLiteral("tfMobile"));
}

QList<FormRule> FormRules::smsStep() {
    return {codeEntered(QStringLiteral("valcode")), codeAskedFor(QStringLiteral("smsid"))};
}

QList<FormRule> FormRules::findPasswordCode() {
    return mobileRules(QStringLiteral("mobileView"));
}

// Both passwords are checked on their own before they are compared, and the missing code id is
// reported last. With "abcdef" and "abcdeg" the length rules pass, SameAs fails, and the focus
// goes to the first password.
QList<FormRule> FormRules::findPasswordSubmit() {
    const QString pwd = QStringLiteral("userpwd");
    const QString pwd1 = QStringLiteral("userpwd1");
    QList<FormRule> rules{codeEntered(QStringLiteral("valcode"))};
    rules << passwordRules(pwd);
    rules << rule(pwd1, FormRule::NotBlank, QStringLiteral("请输入确认密码！"), pwd1)
          << rule(pwd1, FormRule::AtLeast6, QStringLiteral("请输入大于6位的确认密码！"), pwd1)
          << rule(pwd, FormRule::SameAs, QStringLiteral("密码不匹配！"), pwd, pwd1)
          << codeAskedFor(QStringLiteral("smsid"));
    return rules;
}

// The repeated password needs no blank or length rule: the new one has already passed both, so an
// empty or short repeat differs from it and fails SameAs.
QList<FormRule> FormRules::changepwd() {
    const QString old = QStringLiteral("passwordView");
    const QString pwd = QStringLiteral("newpasswordView");
    const QString pwd2 = QStringLiteral("newpassword2View");
    return {rule(old, FormRule::NotBlank, QStringLiteral("请输入原密码！"), old),
            rule(old, FormRule::AtLeast6, QStringLiteral("请输入大于6位的原密码！"), old),
            rule(pwd, FormRule::NotBlank, QStringLiteral("请输入新密码！"), pwd),
            rule(pwd, FormRule::AtLeast6, QStringLiteral("请输入大于6位的新密码！"), pwd),
            rule(pwd2, FormRule::SameAs, QStringLiteral("密码输入不匹配！"), pwd2, pwd)};
}

QList<FormRule> FormRules::auth() {
    const QString name = QStringLiteral("nameView");
    const QString card = QStringLiteral("cardidView");
    return {rule(name, FormRule::NotBlank, QStringLiteral("请输入姓名！"), name),
            rule(card, FormRule::NotBlank, QStringLiteral("请输入身份证号！"), card),
            rule(card, FormRule::IdentityCard, QStringLiteral("请输入正确的身份证号！"), card)};
}
