#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "account/FormRule.h"
#include "account/FormRules.h"

class QLineEdit;

// Runs a form's rule table over the screen's fields, by their names in the table: the first
// failure is shown with HUD::msg and its field gets the focus. `extra` holds values that are no
// field (the code's id).
//   if (!FormChecker::passes(FormRules::auth(), {{"nameView", m_nameView}, {"cardidView", m_cardidView}}))
//       return;
class FormChecker {
public:
    static bool passes(const QList<FormRule> &rules, const QHash<QString, QLineEdit *> &fields,
                       const FormRules::Values &extra = {});
};
