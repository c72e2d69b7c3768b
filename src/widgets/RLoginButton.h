#pragma once
#include "platform/Property.h"
#include "widgets/Palette.h"
#include "widgets/StyledButton.h"

// The orange "next step" button; it has its look whichever way it is made.
class RLoginButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RLoginButton(QWidget *parent = nullptr) : RLoginButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RLoginButton(const QRect &frame, QWidget *parent = nullptr)
        : RLoginButton(CreatedFrom::Code, frame, parent) {}
    RLoginButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    QColor backColor() const { return m_backColor; }
    QColor hightlightColor() const { return m_hightlightColor; }
    QColor disableColor() const { return m_disableColor; }

    // Set by the screens while a submission runs; they observe it to disable the button.
    SF_PROPERTY(bool, isLock, setIsLock)

protected:
    void touchBegan() override;
    void touchEnded() override;
    void changeEvent(QEvent *event) override;

private:
    QColor m_backColor = Palette::orange;
    QColor m_hightlightColor = Palette::orangeFaded;
    QColor m_disableColor{128, 128, 128};
};
