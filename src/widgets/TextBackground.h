#pragma once
#include "widgets/LookView.h"

// A panel behind texts with a hairline border.
class TextBackground : public LookView {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit TextBackground(QWidget *parent = nullptr)
        : TextBackground(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    TextBackground(const QRect &frame, QWidget *parent = nullptr)
        : TextBackground(CreatedFrom::Code, frame, parent) {}
    TextBackground(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
