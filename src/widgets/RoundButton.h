#pragma once
#include "widgets/StyledButton.h"

// A capsule with a thin white outline; the radius is that of its first height.
class RoundButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RoundButton(QWidget *parent = nullptr) : RoundButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RoundButton(const QRect &frame, QWidget *parent = nullptr)
        : RoundButton(CreatedFrom::Code, frame, parent) {}
    RoundButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
