#pragma once
#include <QObject>

class QLineEdit;

// A one-line field that, while it does not have the focus, shows the start of its text: a text
// put in from outside, or left there after typing, reads from its first character.
class FieldAtRest : public QObject {
    Q_OBJECT
public:
    static void showStart(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FieldAtRest(QLineEdit *field);
    QLineEdit *m_field;
};
