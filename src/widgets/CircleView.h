#pragma once
#include "widgets/LookView.h"

// A round view (radius half its first height) that does not clip.
class CircleView : public LookView {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit CircleView(QWidget *parent = nullptr) : CircleView(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    CircleView(const QRect &frame, QWidget *parent = nullptr)
        : CircleView(CreatedFrom::Code, frame, parent) {}
    CircleView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
