#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "account/FormRule.h"

// The checks of the account forms, as ordered tables of rules. A screen hands the texts of its
// fields by field name and shows the first failure:
//   if (auto failed = FormRules::firstFailure(FormRules::changepwd(), values)) {
//       HUD::msg(failed->text); focus(failed->focus);
//   }
// Rules that several forms share (mobile number, password, SMS code) are made by the helpers
// below, so each text is written once.
class FormRules {
public:
    using Values = QHash<QString, QString>;

    static std::optional<FormRule> firstFailure(const QList<FormRule> &rules, const Values &values);
    static bool passes(const FormRule &rule, const Values &values);

    // The whole text is 14 or 17 digits followed by a digit, "x" or "X".
    static bool isIdentityCard(const QString &text);

    // Shared rules, for the field that carries them in a form.
    static QList<FormRule> mobileRules(const QString &field);
    static QList<FormRule> passwordRules(const QString &field);
    static FormRule codeEntered(const QString &field);
    static FormRule codeAskedFor(const QString &smsidField);

    // Registration's first step, phone binding's first step, and the SMS-code steps of both.
    static QList<FormRule> register1();
    static QList<FormRule> binding1();
    static QList<FormRule> smsStep();
    // Password reset: asking for the code, and submitting the new password.
    static QList<FormRule> findPasswordCode();
    static QList<FormRule> findPasswordSubmit();
    // Password change.
    static QList<FormRule> changepwd();
    // Identity authentication.
    static QList<FormRule> auth();
};
