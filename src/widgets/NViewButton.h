#pragma once
#include "widgets/LookControl.h"

// A tappable panel: tinted and its pictures dimmed while touched.
class NViewButton : public LookControl {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit NViewButton(QWidget *parent = nullptr) : NViewButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    NViewButton(const QRect &frame, QWidget *parent = nullptr)
        : NViewButton(CreatedFrom::Code, frame, parent) {}
    NViewButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    // The background the panel returns to after a touch: the last one set outside a touch.
    QColor backColor() const { return m_backColor; }
    void setBackgroundColor(const QColor &color) override;

protected:
    void touchBegan() override;
    void touchEnded() override;

private:
    QColor m_backColor;
};
