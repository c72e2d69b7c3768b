#pragma once
#include <QHash>

#include "widgets/StyledButton.h"

// The "get a code" button of the SMS steps: it keeps a title for the normal and one for the
// disabled state and shows the one of the state it is in, so the countdown can write its
// seconds into the disabled title while the normal one waits.
class SmsCodeButton : public StyledButton {
    Q_OBJECT
public:
    explicit SmsCodeButton(QWidget *parent = nullptr);

    QString title(State state) const { return m_titles.value(state); }
    void setTitle(const QString &title, State state);
    // The title the button shows now.
    QString currentTitle() const { return text(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showTitle();
    QHash<int, QString> m_titles;
};
