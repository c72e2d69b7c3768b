#pragma once
#include "widgets/StyledButton.h"

// A button whose layout description border is taken away.
class NRButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit NRButton(QWidget *parent = nullptr) : NRButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    NRButton(const QRect &frame, QWidget *parent = nullptr) : NRButton(CreatedFrom::Code, frame, parent) {}
    NRButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
