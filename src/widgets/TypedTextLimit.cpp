#include "widgets/TypedTextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

void TypedTextLimit::apply(QLineEdit *field) {
    if (field && field->maxLength() > kMaxLength)
        field->setMaxLength(kMaxLength);
}

void TypedTextLimit::apply(QPlainTextEdit *area) {
    if (!area)
        return;
    QObject::connect(area, &QPlainTextEdit::textChanged, area, [area] {
        const int excess = int(area->document()->characterCount() - 1) - kMaxLength;
        if (excess <= 0)
            return;
        // What was just typed or pasted ends at the cursor: the part past the limit goes from
        // there; a text set as a whole loses its end.
        QTextCursor cursor = area->textCursor();
        int end = cursor.position();
        if (end < excess)
            end = int(area->document()->characterCount() - 1);
        cursor.setPosition(end - excess);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}
