#pragma once
#include "widgets/NViewButton.h"

// A touch-tinted panel with a hairline grey border.
class MViewButton : public NViewButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit MViewButton(QWidget *parent = nullptr) : MViewButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    MViewButton(const QRect &frame, QWidget *parent = nullptr)
        : MViewButton(CreatedFrom::Code, frame, parent) {}
    MViewButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
