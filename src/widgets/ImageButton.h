#pragma once
#include "widgets/StyledButton.h"

// A button that fades to half while touched.
class ImageButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit ImageButton(QWidget *parent = nullptr) : ImageButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    ImageButton(const QRect &frame, QWidget *parent = nullptr)
        : ImageButton(CreatedFrom::Code, frame, parent) {}
    ImageButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

protected:
    void touchBegan() override { setAlpha(0.5); }
    void touchEnded() override { setAlpha(1); }
};
