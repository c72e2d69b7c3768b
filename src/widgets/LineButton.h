#pragma once
#include "widgets/LookControl.h"
#include <QLabel>

// A tab-like caption with a coloured underline while touched or selected.
class LineButton : public LookControl {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit LineButton(QWidget *parent = nullptr) : LineButton(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    LineButton(const QRect &frame, QWidget *parent = nullptr)
        : LineButton(CreatedFrom::Code, frame, parent) {}
    LineButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    QColor highlightColor() const { return m_highlightColor; }
    QColor defaultColor() const { return m_defaultColor; }
    QLabel *label() const { return m_label; }
    QWidget *line() const { return m_line; }
    QColor labelColor() const;
    QColor lineColor() const;
    void setSelected(bool selected) override;

protected:
    void touchBegan() override;
    void touchEnded() override;

private:
    void showHighlighted(bool on);
    void setLabelColor(const QColor &color);
    void setLineColor(const QColor &color);

    QColor m_highlightColor;
    QColor m_defaultColor;
    QLabel *m_label = nullptr;
    QWidget *m_line = nullptr;
};
