#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

// Return through a form, as a desktop keyboard expects it. A form names its steps in reading
// order: its text fields, any button that belongs between two of them (获取验证码 between the
// number and the code), and its submit last, a button or an operation. Return in a field moves
// the focus to the next field that takes typing, pressing a button stepped over on the way;
// Return in the last field submits. A button is pressed only while it is enabled, so while a
// submission locks its button Return does nothing. A read-only field (a chooser) is no stop:
// its own keys are left to it.
class FormChain : public QObject {
    Q_OBJECT
public:
    // The steps' last entry is the submit button.
    FormChain(QObject *owner, const QList<QWidget *> &steps);
    // For a form whose submit is no button (a search, the red packet's code).
    FormChain(QObject *owner, const QList<QWidget *> &steps, std::function<void()> submit);

    // The text fields of the chain, in order (tests and the focus walk read them).
    QList<QWidget *> fields() const;
    // The submit button, or none for an operation.
    QAbstractButton *submitButton() const;
    // What Return in the field does; false when the field is not one of the chain's stops.
    bool returnIn(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool takesTyping(const QWidget *w);
    static bool isField(const QWidget *w);
    void submit();

    QList<QPointer<QWidget>> m_steps;
    std::function<void()> m_submit;
};
