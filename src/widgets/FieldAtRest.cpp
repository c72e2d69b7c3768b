#include "widgets/FieldAtRest.h"

#include <QEvent>
#include <QLineEdit>

FieldAtRest::FieldAtRest(QLineEdit *field) : QObject(field), m_field(field) {
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (!m_field->hasFocus())
            m_field->setCursorPosition(0);
    });
}

void FieldAtRest::showStart(QLineEdit *field) {
    if (field && !field->findChild<FieldAtRest *>(QString(), Qt::FindDirectChildrenOnly))
        new FieldAtRest(field);
}

bool FieldAtRest::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_field && event->type() == QEvent::FocusOut)
        m_field->setCursorPosition(0);
    return QObject::eventFilter(watched, event);
}
