#pragma once
#include <QHash>
#include <QImage>
#include <QPushButton>

#include "widgets/CreatedFrom.h"
#include "widgets/LayerLook.h"

// The base of the app's buttons: draws its own background, corners, border, per-state title
// colours and background pictures, an alpha, and reports touch began / ended / cancelled after
// the button's own handling (so its clicks fire as usual).
class StyledButton : public QPushButton {
    Q_OBJECT
public:
    enum State { Normal, Highlighted, Disabled, Selected };

    QColor backgroundColor() const { return m_look.background; }
    void setBackgroundColor(const QColor &color);
    QColor titleColor(State state) const;
    void setTitleColor(const QColor &color, State state);
    QImage backgroundImage(State state) const { return m_backgroundImages.value(state); }
    void setBackgroundImage(const QImage &image, State state);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    const LayerLook &look() const { return m_look; }
    LayerLook &look() { return m_look; }
    // The state the button shows now (disabled, highlighted while down, selected when checked).
    State currentState() const;
    QColor currentTitleColor() const;
    bool isFromInterfaceFile() const { return m_from == CreatedFrom::InterfaceFile; }

protected:
    StyledButton(CreatedFrom from, const QRect &frame, QWidget *parent);

    virtual void touchBegan() {}
    virtual void touchEnded() {}
    virtual void touchCancelled() { touchEnded(); }
    // The background a touch should come back to: the class's colour for a button from an
    // interface file; for one made in code, whatever it had before the touch.
    QColor restColor(const QColor &classColor) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CreatedFrom m_from;
    LayerLook m_look;
    QHash<int, QColor> m_titleColors;
    QHash<int, QImage> m_backgroundImages;
    double m_alpha = 1;
    bool m_touching = false;
    QColor m_beforeTouch;
};
