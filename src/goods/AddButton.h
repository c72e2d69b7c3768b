#pragma once
#include <QWidget>

class QLabel;

// The add-to-store control of ProductCell: "添至店铺" while enabled, "已添加" when disabled,
// each with its colour; a touch shows a highlight until it ends.
class AddButton : public QWidget {
    Q_OBJECT
public:
    explicit AddButton(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    void setTitleLabel(QLabel *label);
    void setEnabled(bool enabled);
    bool isHighlighted() const { return m_highlighted; }
    void touchBegan();
    void touchEnded();

private:
    void redraw();
    QLabel *m_titleLabel = nullptr;
    bool m_highlighted = false;
};
