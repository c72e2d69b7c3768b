#pragma once
#include "widgets/LookView.h"

// A view framed by a dashed line of its first size.
class DotView : public LookView {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit DotView(QWidget *parent = nullptr) : DotView(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    DotView(const QRect &frame, QWidget *parent = nullptr) : DotView(CreatedFrom::Code, frame, parent) {}
    DotView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
