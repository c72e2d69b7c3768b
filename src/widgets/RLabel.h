#pragma once
#include "widgets/LookLabel.h"

// A label with a grey rounded border.
class RLabel : public LookLabel {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RLabel(QWidget *parent = nullptr) : RLabel(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RLabel(const QRect &frame, QWidget *parent = nullptr) : RLabel(CreatedFrom::Code, frame, parent) {}
    RLabel(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
