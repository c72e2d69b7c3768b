/*
 * Checks the form rules and the identity card mask as plain functions of text, with no screen and
 * no server. A row gives field texts keyed by field name; outcome() runs them through
 * FormRules::firstFailure() and returns the message and the field to focus, which the test
 * compares with the row. Rows for the longer forms start from a set that passes and spoil chosen
 * fields with with(), so the order of the rules is tested along with the rules. One test compares
 * the rule lists themselves, which keeps the forms that share rules in step.
 */
#include <QTest>

#include "account/FormRules.h"
#include "account/IdentityCardMask.h"
#include "support/TestMain.h"

using Values = FormRules::Values;
// Lets Values travel through QTest::addColumn() and QFETCH, which store cells as meta-types; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FormRules::Values)

namespace {
// The text and focus of the first failure, or two empty texts when the form passes.
QPair<QString, QString> outcome(const QList<FormRule> &rules, const Values &values) {
    const auto failed = FormRules::firstFailure(rules, values);
    // A rule can fail with an empty focus, as the one for a code never asked for does, so a pass
    // is known by the empty text and not by the empty focus.
    return failed ? qMakePair(failed->text, failed->focus) : qMakePair(QString(), QString());
}

// Passes as it stands. Both passwords have exactly six characters, the shortest length accepted,
// so dropping one letter is enough to break the length rule.
const Values kReset{{"valcode", "8000"}, {"userpwd", "abcdef"}, {"userpwd1", "abcdef"}, {"smsid", "3001"}};
// Passes too, again with passwords of six characters; its keys differ from kReset's because each
// form looks fields up under its own names.
const Values kChange{
    {"passwordView", "oldpwd"}, {"newpasswordView", "newpwd"}, {"newpassword2View", "newpwd"}};
const Values kAuth{{"nameView", "张三"}, {"cardidView", "11010519491231002X"}};

// Takes the set by value, so the shared constants stay untouched and calls can be nested; insert()
// replaces the text of a field that is already there.
Values with(Values values, const QString &field, const QString &text) {
    values.insert(field, text);
    return values;
}
} // namespace

// Qt Test pairs each function with the one of the same name ending in _data: the latter fills the
// table, and the former runs once per row.
class TestFormRules : public QObject {
    Q_OBJECT
private slots:
    void resetCode_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << ""
                               << "请输入手机号码！";
        // White space alone counts as nothing entered, so the user is asked for a number rather
        // than told that it is wrong.
        QTest::newRow("spaces and tabs") << " \t "
                                         << "请输入手机号码！";
        QTest::newRow("ten digits") << "1380000000"
                                    << "请输入正确的手机号码！";
        // Eleven digits as in the valid row, so it is the beginning of the number that fails here,
        // not its length.
        QTest::newRow("not a mobile prefix") << "11800000000"
                                             << "请输入正确的手机号码！";
        QTest::newRow("valid") << "13800000000"
                               << "";
    }
    void resetCode() {
        QFETCH(QString, mobile);
        QFETCH(QString, text);
        const auto got = outcome(FormRules::findPasswordCode(), {{"mobileView", mobile}});
        QCOMPARE(got.first, text);
        // The form has one field, so the expected focus follows from whether a message is expected
        // at all.
        QCOMPARE(got.second, text.isEmpty() ? QString() : QString("mobileView"));
    }

    // Each row breaks the form at one step, and also every later step, so that the row shows
    // which check comes first.
    void resetSubmit_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // The smsid is left out altogether and the confirmation is too short as well, yet the
        // blank code is reported first.
        QTest::newRow("1 code blank")
            << Values{{"valcode", " "}, {"userpwd", ""}, {"userpwd1", "x"}} << "请输入验证码！"
            << "valcode";
        QTest::newRow("2 password blank")
            << with(with(kReset, "userpwd", "\t"), "smsid", "") << "请输入密码！"
            << "userpwd";
        // Five characters fail and six pass, as the last row shows. The blank confirmation would
        // fail too but comes later.
        QTest::newRow("3 password of 5")
            << with(with(kReset, "userpwd", "abcde"), "userpwd1", "") << "请输入大于6位的密码！"
            << "userpwd";
        QTest::newRow("4 confirmation blank")
            << with(with(kReset, "userpwd1", ""), "smsid", "") << "请输入确认密码！"
            << "userpwd1";
        // "abcde" also differs from "abcdef", so this row shows that the length is checked before
        // the match.
        QTest::newRow("5 confirmation of 5")
            << with(with(kReset, "userpwd1", "abcde"), "smsid", "") << "请输入大于6位的确认密码！"
            << "userpwd1";
        // Same length, different case: the comparison is case-sensitive. The focus goes to the
        // first password, whereas the change form sends it to the confirmation.
        QTest::newRow("6 passwords differ")
            << with(with(kReset, "userpwd1", "abcdeF"), "smsid", "") << "密码不匹配！"
            << "userpwd";
        // Needs a tap on the code button, not a text, so no field gets the focus.
        QTest::newRow("7 no code asked for") << with(kReset, "smsid", "") << "请点击获取验证码！"
                                             << "";
        QTest::newRow("passwords of exactly 6 pass") << kReset << ""
                                                     << "";
    }
    void resetSubmit() {
        QFETCH(Values, values);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        const auto got = outcome(FormRules::findPasswordSubmit(), values);
        QCOMPARE(got.first, text);
        QCOMPARE(got.second, focus);
    }

    void change_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("1 current blank")
            << with(with(kChange, "passwordView", " "), "newpasswordView", "") << "请输入原密码！"
            << "passwordView";
        QTest::newRow("2 current of 5") << with(with(kChange, "passwordView", "12345"), "newpasswordView", "")
                                        << "请输入大于6位的原密码！"
                                        << "passwordView";
        // The empty new password also differs from its confirmation; the message for the empty
        // field wins.
        QTest::newRow("3 new empty") << with(kChange, "newpasswordView", "") << "请输入新密码！"
                                     << "newpasswordView";
        // "newpw" has five characters and no longer matches "newpwd", and the length is what gets
        // reported.
        QTest::newRow("4 new of 5") << with(kChange, "newpasswordView", "newpw") << "请输入大于6位的新密码！"
                                    << "newpasswordView";
        QTest::newRow("5 differs in case")
            << with(kChange, "newpassword2View", "NEWPWD") << "密码输入不匹配！"
            << "newpassword2View";
        // This form has no message of its own for a blank confirmation, unlike the reset form; it
        // falls through to the mismatch.
        QTest::newRow("confirmation empty") << with(kChange, "newpassword2View", "") << "密码输入不匹配！"
                                            << "newpassword2View";
        QTest::newRow("6 characters pass") << kChange << ""
                                           << "";
    }
    void change() {
        QFETCH(Values, values);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        const auto got = outcome(FormRules::changepwd(), values);
        QCOMPARE(got.first, text);
        QCOMPARE(got.second, focus);
    }

    void auth_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("1 name blank") << Values{{"nameView", "  "}, {"cardidView", ""}} << "请输入姓名！"
                                      << "nameView";
        QTest::newRow("2 card blank") << with(kAuth, "cardidView", " ") << "请输入身份证号！"
                                      << "cardidView";
        // Not blank, so it gets past the rule before and fails on its shape alone.
        QTest::newRow("3 card wrong") << with(kAuth, "cardidView", "1234") << "请输入正确的身份证号！"
                                      << "cardidView";
        QTest::newRow("passes") << kAuth << ""
                                << "";
    }
    void auth() {
        QFETCH(Values, values);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        const auto got = outcome(FormRules::auth(), values);
        QCOMPARE(got.first, text);
        QCOMPARE(got.second, focus);
    }

    // The accepted shapes are 18 or 15 characters, all digits except that the last may be an X.
    // The same 17 digits pass with X and with 1 at the end, so the check character is not
    // computed; only the shape counts.
    void identityCard_data() {
        QTest::addColumn<QString>("cardid");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("17 digits and X") << "11010519491231002X" << true;
        QTest::newRow("17 digits and x") << "11010519491231002x" << true;
        QTest::newRow("18 digits") << "110105194912310021" << true;
        QTest::newRow("15 digits") << "110105491231002" << true;
        QTest::newRow("14 digits and X") << "11010549123100X" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("16 digits") << "1101051949123100" << false;
        QTest::newRow("19 digits") << "1101051949123100211" << false;
        QTest::newRow("17 digits and Y") << "11010519491231002Y" << false;
        // Eighteen characters, so only the place of the X is wrong; the rows with a space and a
        // hyphen inside are of the right length too.
        QTest::newRow("X inside") << "1101051949123X0021" << false;
        QTest::newRow("space inside") << "110105 94912310021" << false;
        QTest::newRow("hyphen inside") << "110105-94912310021" << false;
        // In many regular expressions $ also matches before a final line break; this row holds the
        // rule to the whole text.
        QTest::newRow("line break after") << "110105194912310021\n" << false;
        // The card number is not trimmed before it is tested.
        QTest::newRow("space before") << " 110105194912310021" << false;
    }
    void identityCard() {
        QFETCH(QString, cardid);
        QFETCH(bool, accepted);
        QCOMPARE(FormRules::isIdentityCard(cardid), accepted);
    }

    // Registration's first step, binding's first step and the SMS-code steps.
    void accountEntry_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // The registration form that passes, spoiled field by field in the rows below.
        const Values reg{{"mobileView", "13900001234"}, {"lbPwd", "abcdef"}};
        QTest::newRow("register: mobile blank")
            << "register1" << Values{{"mobileView", " "}, {"lbPwd", ""}} << "请输入手机号码！"
            << "mobileView";
        // The password is blanked as well, which shows that the mobile rules come first.
        QTest::newRow("register: mobile wrong")
            << "register1" << with(with(reg, "mobileView", "139"), "lbPwd", "") << "请输入正确的手机号码！"
            << "mobileView";
        QTest::newRow("register: password blank") << "register1" << with(reg, "lbPwd", "  ") << "请输入密码！"
                                                  << "lbPwd";
        QTest::newRow("register: password of 5")
            << "register1" << with(reg, "lbPwd", "abcde") << "请输入大于6位的密码！"
            << "lbPwd";
        QTest::newRow("register: passes") << "register1" << reg << ""
                                          << "";
        QTest::newRow("binding: mobile blank") << "binding1" << Values{{"tfMobile", ""}} << "请输入手机号码！"
                                               << "tfMobile";
        // Eleven characters with a letter in the last place, so the length alone would let it
        // through.
        QTest::newRow("binding: mobile wrong")
            << "binding1" << Values{{"tfMobile", "1390000123x"}} << "请输入正确的手机号码！"
            << "tfMobile";
        QTest::newRow("sms: code blank")
            << "smsStep" << Values{{"valcode", ""}, {"smsid", ""}} << "请输入验证码！"
            << "valcode";
        // A smsid of one space counts as none, and again no field gets the focus.
        QTest::newRow("sms: no code asked")
            << "smsStep" << Values{{"valcode", "1"}, {"smsid", " "}} << "请点击获取验证码！"
            << "";
        // One character is enough for the code: the form asks only that something was entered, and
        // judging it is left to the server.
        QTest::newRow("sms: passes") << "smsStep" << Values{{"valcode", "1"}, {"smsid", "1001"}} << ""
                                     << "";
    }
    void accountEntry() {
        QFETCH(QString, form);
        QFETCH(Values, values);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        // Any name other than the first two selects the SMS step, so a misspelt form name in a row
        // would test the wrong rules.
        const QList<FormRule> rules = form == "register1"  ? FormRules::register1()
                                      : form == "binding1" ? FormRules::binding1()
                                                           : FormRules::smsStep();
        const auto got = outcome(rules, values);
        QCOMPARE(got.first, text);
        QCOMPARE(got.second, focus);
    }

    // The reset and the account-entry forms share their mobile, password and code rules.
    void sharedRulesAreTheSameRules() {
        // mid(2) skips the two mobile rules, blank and wrong, and leaves the password rules.
        QCOMPARE(FormRules::register1().mid(2), FormRules::passwordRules("lbPwd"));
        QCOMPARE(FormRules::smsStep().last(), FormRules::codeAskedFor("smsid"));
        const QList<FormRule> submit = FormRules::findPasswordSubmit();
        QCOMPARE(submit.first(), FormRules::codeEntered("valcode"));
        // After the code rule at index 0 come the two password rules, blank and too short, at 1
        // and 2.
        QCOMPARE(submit.mid(1, 2), FormRules::passwordRules("userpwd"));
        QCOMPARE(submit.last(), FormRules::codeAskedFor("smsid"));
        QCOMPARE(FormRules::findPasswordCode(), FormRules::mobileRules("mobileView"));
    }

    void mask_data() {
        QTest::addColumn<QString>("cardid");
        QTest::addColumn<QString>("shown");
        // Four characters stay at each end with four stars between them, whatever was hidden: 18
        // and 15 characters both come out as 12, so the length does not show.
        QTest::newRow("18") << "11010519491231002X"
                            << "1101****002X";
        QTest::newRow("15") << "110105491231002"
                            << "1101****1002";
        // The shortest number that keeps both ends; only the 5 is hidden.
        QTest::newRow("9") << "123456789"
                           << "1234****6789";
        // From 8 characters down to 4 the first four become stars and only what follows them is
        // shown: 8 leaves "5678", 5 leaves "5" and 4 leaves nothing but the stars.
        QTest::newRow("8: would be shown whole") << "12345678"
                                                 << "****5678";
        QTest::newRow("7") << "1234567"
                           << "****567";
        QTest::newRow("5") << "12345"
                           << "****5";
        QTest::newRow("4") << "1234"
                           << "****";
        // A null QString() in the table stands for no value at all, which is how fewer than four
        // characters come back.
        QTest::newRow("3: nothing") << "123" << QString();
        QTest::newRow("empty: nothing") << "" << QString();
    }
    void mask() {
        QFETCH(QString, cardid);
        QFETCH(QString, shown);
        const auto got = IdentityCardMask::mask(cardid);
        // Tests isNull() and not isEmpty(), since the row means "no value" rather than "an empty
        // text".
        QCOMPARE(got.has_value(), !shown.isNull());
        if (got)
            QCOMPARE(*got, shown);
    }
};

SF_TEST_MAIN(TestFormRules)
#include "tst_formrules.moc"
