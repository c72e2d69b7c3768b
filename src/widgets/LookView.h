/*
 * Declares a base widget that keeps its look by value and lets callers edit it in place.
 */
#pragma once
#include <QWidget>

#include "widgets/CreatedFrom.h"
#include "widgets/LayerLook.h"

// A plain view with a layer look.
class LookView : public QWidget {
    Q_OBJECT
public:
    const LayerLook &look() const { return m_look; }
    // A change made through this reference schedules no repaint, so call update() afterwards.
    LayerLook &look() { return m_look; }
    QColor backgroundColor() const { return m_look.background; }
    void setBackgroundColor(const QColor &color);
    bool isFromInterfaceFile() const { return m_from == CreatedFrom::InterfaceFile; }

protected:
    // Protected: made through a subclass. An invalid frame leaves the geometry alone.
    LookView(CreatedFrom from, const QRect &frame, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    CreatedFrom m_from;
    LayerLook m_look;
};
