#pragma once
#include <QAbstractButton>

#include "widgets/CreatedFrom.h"
#include "widgets/LayerLook.h"

// A tappable panel (clicked() on a tap) with a layer look, a selected state of its own and
// touch began / ended / cancelled hooks that run after the control's own handling.
class LookControl : public QAbstractButton {
    Q_OBJECT
    // A screen reader reads a selected choice as selected.
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
public:
    const LayerLook &look() const { return m_look; }
    LayerLook &look() { return m_look; }
    QColor backgroundColor() const { return m_look.background; }
    virtual void setBackgroundColor(const QColor &color);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isFromInterfaceFile() const { return m_from == CreatedFrom::InterfaceFile; }
    bool isTouching() const { return m_touching; }

protected:
    LookControl(CreatedFrom from, const QRect &frame, QWidget *parent);

    virtual void touchBegan() {}
    virtual void touchEnded() {}
    virtual void touchCancelled() { touchEnded(); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CreatedFrom m_from;
    LayerLook m_look;
    bool m_selected = false;
    bool m_touching = false;
};
