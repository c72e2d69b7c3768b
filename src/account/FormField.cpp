#include "account/FormField.h"

#include <QLineEdit>

#include "widgets/Palette.h"
#include "widgets/TypedTextLimit.h"

QLineEdit *FormField::create(QWidget *parent, int x, int y, int width, const QString &placeholder,
                             bool secret) {
    auto *field = new QLineEdit(parent);
    TypedTextLimit::apply(field);
    field->setGeometry(x, y, width, RowHeight);
    field->setPlaceholderText(placeholder);
    field->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    field->setTextMargins(10, 0, 10, 0);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 0.5px solid %1; border-radius: 2px; }")
            .arg(Palette::css(Palette::separator)));
    QFont font = field->font();
    font.setPixelSize(15);
    field->setFont(font);
    return field;
}
