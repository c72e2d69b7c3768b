#pragma once
#include "widgets/Palette.h"
#include "widgets/StyledButton.h"

// Orange rounded button of the bottom sheets, grey while disabled.
class RButton1 : public StyledButton {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit RButton1(QWidget *parent = nullptr) : RButton1(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    RButton1(const QRect &frame, QWidget *parent = nullptr) : RButton1(CreatedFrom::Code, frame, parent) {}
    RButton1(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    QColor backColor() const { return m_backColor; }
    QColor hightlightColor() const { return m_hightlightColor; }
    QColor disabledColor() const { return m_disabledColor; }
    QColor textColor() const { return m_textColor; }
    QColor textHightlightColor() const { return m_textHightlightColor; }
    QColor textDisabledColor() const { return m_textDisabledColor; }

protected:
    void touchBegan() override;
    void touchEnded() override;
    void changeEvent(QEvent *event) override;

private:
    QColor m_backColor = Palette::orange;
    QColor m_hightlightColor = Palette::orangeFaded;
    QColor m_disabledColor{239, 239, 239};
    QColor m_textColor{Qt::white};
    QColor m_textHightlightColor{107, 107, 107};
    QColor m_textDisabledColor{141, 141, 141};
};
