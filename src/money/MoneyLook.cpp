#include "money/MoneyLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace MoneyLook {

QLineEdit *field(QWidget *parent, const QRect &frame, const QString &placeholder) {
    auto *f = new QLineEdit(parent);
    f->setGeometry(frame);
    f->setPlaceholderText(placeholder);
    f->setTextMargins(95, 0, 10, 0);
    f->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none;"
                                    " border-bottom: 0.5px solid rgb(221, 221, 221); }"));
    QFont font = f->font();
    font.setPixelSize(15);
    f->setFont(font);
    return f;
}

QPushButton *submitButton(QWidget *parent, const QRect &frame, const QString &title) {
    auto *b = new QPushButton(title, parent);
    b->setGeometry(frame);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: rgb(255, 136, 102); border: none;"
                       " border-radius: 2px; font-size: 16px; }"
                       "QPushButton:disabled { background: rgb(204, 204, 204); }"));
    return b;
}

QWidget *caption(QWidget *parent, const QRect &frame, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = l->font();
    font.setPixelSize(15);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51); background: transparent;"));
    return l;
}

} // namespace MoneyLook
