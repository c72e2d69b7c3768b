/*
 * Lays out and styles one input row, so forms that stack rows share the same margins, height and
 * look.
 */
#include "account/FormField.h"

#include <QLineEdit>

#include "platform/ui/Screen.h"
#include "widgets/FieldAtRest.h"
#include "widgets/Palette.h"
#include "widgets/TypedTextLimit.h"

// On a screen 375 wide, a right inset of 100 gives a row from x 15 to 260, since 375 - 30 - 100 =
// 245.
QRect FormField::row(int y, int rightInset) {
    return QRect(Margin, y, Screen::width() - 2 * Margin - rightInset, RowHeight);
}

QLineEdit *FormField::create(QWidget *parent, int y, const QString &placeholder, bool secret,
                             int rightInset) {
    auto *field = new QLineEdit(parent);
    TypedTextLimit::apply(field);
    field->setGeometry(row(y, rightInset));
    field->setPlaceholderText(placeholder);
    field->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    field->setTextMargins(10, 0, 10, 0);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 0.5px solid %1; border-radius: 2px; }")
            .arg(Palette::css(Palette::separator)));
    // The font is copied and changed only in size, so the field keeps its family and weight.
    QFont font = field->font();
    font.setPixelSize(15);
    field->setFont(font);
    FieldAtRest::showStart(field);
    return field;
}
