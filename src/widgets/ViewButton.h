#pragma once
#include "widgets/NViewButton.h"

// A touch-tinted panel with a hairline grey border.
class ViewButton : public NViewButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit ViewButton(QWidget *parent = nullptr) : ViewButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    ViewButton(const QRect &frame, QWidget *parent = nullptr)
        : ViewButton(CreatedFrom::Code, frame, parent) {}
    ViewButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
