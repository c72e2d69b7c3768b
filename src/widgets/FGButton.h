#pragma once
#include "widgets/StyledButton.h"

// A rounded button that fades to half while touched and comes back after.
class FGButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit FGButton(QWidget *parent = nullptr) : FGButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    FGButton(const QRect &frame, QWidget *parent = nullptr) : FGButton(CreatedFrom::Code, frame, parent) {}
    FGButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

protected:
    void touchBegan() override { setAlpha(0.5); }
    // Back to full: left transparent it would vanish and take no more touches.
    void touchEnded() override { setAlpha(1); }
};
