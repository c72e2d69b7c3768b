#pragma once
#include "widgets/LookControl.h"

// A round tappable panel with a soft shadow below.
class RoundView : public LookControl {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RoundView(QWidget *parent = nullptr) : RoundView(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RoundView(const QRect &frame, QWidget *parent = nullptr) : RoundView(CreatedFrom::Code, frame, parent) {}
    RoundView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
