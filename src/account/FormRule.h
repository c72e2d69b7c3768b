#pragma once
#include <QString>

// One check of a form: the field it reads, what it asks of that field's text, the text shown
// when the field fails it, and the field that gets the focus then (empty: none).
struct FormRule {
    enum Check {
        NotBlank,     // not blank by BaseViewController::isBlankString
        AtLeast6,     // at least 6 characters
        Mobile,       // a mainland mobile number
        IdentityCard, // 15 or 18 characters of the identity-card pattern
        SameAs,       // exactly the text of `other`
    };

    QString field;
    Check check = NotBlank;
    QString text;
    QString focus;
    QString other;

    bool operator==(const FormRule &o) const {
        return field == o.field && check == o.check && text == o.text && focus == o.focus && other == o.other;
    }
};
