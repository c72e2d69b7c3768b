/*
 * Watches the Return key in a form's text fields and turns it into a walk along an ordered list of
 * steps. The event filter picks out plain Return presses and returnIn looks for the next field
 * that takes typing, or submits when there is none. Submitting runs the given operation if there
 * is one, and otherwise clicks the last step if that is a button.
 */
#include "widgets/FormChain.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/Keyboard.h"

FormChain::FormChain(QObject *owner, const QList<QWidget *> &steps) : FormChain(owner, steps, {}) {}

FormChain::FormChain(QObject *owner, const QList<QWidget *> &steps, std::function<void()> submit)
    : QObject(owner), m_submit(std::move(submit)) {
    for (QWidget *step : steps) {
        m_steps << step;
        if (isField(step))
            step->installEventFilter(this);
    }
}

bool FormChain::isField(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w);
}

// A field a person can type into now: shown, reached by the keys, editable.
bool FormChain::takesTyping(const QWidget *w) {
    // The bit test passes StrongFocus, which includes TabFocus, and fails ClickFocus alone.
    return w && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && Keyboard::isTextInput(w);
}

QList<QWidget *> FormChain::fields() const {
    QList<QWidget *> out;
    // A step destroyed since construction reads as null here and is skipped.
    for (const QPointer<QWidget> &step : m_steps)
        if (step && isField(step))
            out << step;
    return out;
}

QAbstractButton *FormChain::submitButton() const {
    if (m_submit || m_steps.isEmpty())
        return nullptr;
    return qobject_cast<QAbstractButton *>(m_steps.last().data());
}

bool FormChain::returnIn(QWidget *field) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_steps.size(); ++i)
        if (m_steps.at(i) == field)
            at = i;
    if (at < 0 || !takesTyping(field))
        return false;
    // The walk ends before this index, so a submit button is not gathered as one passed on the
    // way. With number, code button, code and submit it is 3: Return in the number clicks the code
    // button and focuses the code, while Return in the code finds nothing left and submits.
    const qsizetype submitAt = m_submit ? m_steps.size() : m_steps.size() - 1;
    QList<QAbstractButton *> passed;
    for (qsizetype i = at + 1; i < submitAt; ++i) {
        QWidget *step = m_steps.at(i);
        if (auto *button = qobject_cast<QAbstractButton *>(step)) {
            passed << button;
        } else if (takesTyping(step)) {
            // The focus moves first: a button's check that fails puts it back where it failed.
            step->setFocus(Qt::TabFocusReason);
            for (QAbstractButton *b : std::as_const(passed))
                if (b->isEnabled() && b->isVisible())
                    b->click();
            return true;
        }
    }
    // No later field takes typing; buttons gathered on the way are dropped unpressed.
    submit();
    return true;
}

void FormChain::submit() {
    if (m_submit) {
        m_submit();
        return;
    }
    // The button's own state rules: locked while its submission is on its way.
    if (QAbstractButton *button = submitButton(); button && button->isEnabled() && button->isVisible())
        button->click();
}

bool FormChain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Shift is not in the mask, so Shift+Return counts as Return.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The constructor installs the filter on text fields only, so the cast holds.
    auto *field = static_cast<QWidget *>(watched);
    if (!takesTyping(field))
        return false;
    // A held key does not run through the form.
    if (!key->isAutoRepeat())
        returnIn(field);
    // Consumed even when nothing was pressed, so a multi-line field gets no line break from it.
    return true;
}
