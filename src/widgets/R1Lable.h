#pragma once
#include "widgets/LookLabel.h"

// A capsule-shaped label; the radius is that of its first height.
class R1Lable : public LookLabel {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit R1Lable(QWidget *parent = nullptr) : R1Lable(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    R1Lable(const QRect &frame, QWidget *parent = nullptr) : R1Lable(CreatedFrom::Code, frame, parent) {}
    R1Lable(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
