#pragma once
#include <QPushButton>

// A button of the category bar's row; `x` is where it was laid out in the row.
class BtnSv : public QPushButton {
    Q_OBJECT
public:
    explicit BtnSv(QWidget *parent = nullptr);

    double x = 0;

    bool isSelected() const { return m_selected; }
    // The chosen look: the highlight colour, and the title at 17 instead of 14.
    void setSelected(bool selected);
    void setTitleFontSize(int pixelSize);

private:
    bool m_selected = false;
};
