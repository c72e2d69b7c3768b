#include "widgets/FieldAtRest.h"

#include <QEvent>
#include <QLineEdit>

FieldAtRest::FieldAtRest(QLineEdit *field) : QObject(field), m_field(field) {
    field->installEventFilter(this);
    // A text given to the field (also the one it holds already) puts its cursor at the end; such a
    // text leaves the field unmodified, unlike typing.
    connect(field, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (now != 0 && !m_field->hasFocus() && !m_field->isModified())
            m_field->setCursorPosition(0);
    });
}

void FieldAtRest::showStart(QLineEdit *field) {
    if (field && !field->findChild<FieldAtRest *>(QString(), Qt::FindDirectChildrenOnly))
        new FieldAtRest(field);
}

bool FieldAtRest::eventFilter(QObject *watched, QEvent *event) {
    // A field being destroyed loses its focus too, when it is no QLineEdit any more.
    if (event->type() == QEvent::FocusOut && watched == m_field)
        if (auto *field = qobject_cast<QLineEdit *>(watched))
            field->setCursorPosition(0);
    return QObject::eventFilter(watched, event);
}
