#pragma once
#include "widgets/StyledButton.h"

// Grey rounded button of the bottom sheets; it rests on white once touched.
class RButton : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RButton(QWidget *parent = nullptr) : RButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RButton(const QRect &frame, QWidget *parent = nullptr) : RButton(CreatedFrom::Code, frame, parent) {}
    RButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    QColor hightlightColor() const { return m_hightlightColor; }

protected:
    void touchBegan() override;
    void touchEnded() override;

private:
    QColor m_hightlightColor;
};
