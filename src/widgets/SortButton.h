#pragma once
#include "widgets/StyledButton.h"

// A sort-order tab: white, grey once pressed or selected.
class SortButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit SortButton(QWidget *parent = nullptr) : SortButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    SortButton(const QRect &frame, QWidget *parent = nullptr)
        : SortButton(CreatedFrom::Code, frame, parent) {}
    SortButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
