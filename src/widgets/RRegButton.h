#pragma once
#include "widgets/StyledButton.h"

// White rounded button that pales while touched.
class RRegButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RRegButton(QWidget *parent = nullptr) : RRegButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RRegButton(const QRect &frame, QWidget *parent = nullptr)
        : RRegButton(CreatedFrom::Code, frame, parent) {}
    RRegButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    QColor hightlightColor() const { return m_hightlightColor; }

protected:
    void touchBegan() override;
    void touchEnded() override;

private:
    QColor m_hightlightColor;
};
