#pragma once
#include "widgets/StyledButton.h"

// A white-outlined button on a coloured ground.
class OpenButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit OpenButton(QWidget *parent = nullptr) : OpenButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    OpenButton(const QRect &frame, QWidget *parent = nullptr)
        : OpenButton(CreatedFrom::Code, frame, parent) {}
    OpenButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
