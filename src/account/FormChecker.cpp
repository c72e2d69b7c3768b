/*
 * Collects a form's texts under their rule names and lets FormRules::firstFailure judge them; a
 * failure turns into a message and a focus change, a pass leaves the screen untouched.
 */
#include "account/FormChecker.h"

#include <QLineEdit>

#include "widgets/HUD.h"

bool FormChecker::passes(const QList<FormRule> &rules, const QHash<QString, QLineEdit *> &fields,
                         const FormRules::Values &extra) {
    FormRules::Values values = extra;
    // A field replaces an `extra` value of the same name, and a null field counts as empty text.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        values.insert(it.key(), it.value() ? it.value()->text() : QString());
    const auto failed = FormRules::firstFailure(rules, values);
    if (!failed)
        return true;
    HUD::msg(failed->text);
    if (QLineEdit *field = fields.value(failed->focus))
        field->setFocus();
    return false;
}
