/*
 * Doubles each "&" on the way to a button and undoes it on the way back: "A & B" is stored as "A
 * && B".
 */
#include "widgets/ButtonTitle.h"

#include <QAbstractButton>

QString ButtonTitle::escaped(const QString &text) {
    QString out = text;
    return out.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void ButtonTitle::set(QAbstractButton *button, const QString &text) {
    if (button)
        button->setText(escaped(text));
}

QString ButtonTitle::of(const QAbstractButton *button) {
    if (!button)
        return {};
    QString text = button->text();
    // Pairs are taken from the left, so "&&&&" reads back as "&&".
    return text.replace(QLatin1String("&&"), QLatin1String("&"));
}
