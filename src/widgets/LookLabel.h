#pragma once
#include <QLabel>

#include "widgets/CreatedFrom.h"
#include "widgets/LayerLook.h"

// A label with a layer look (background, corners, border). Texts are plain text.
class LookLabel : public QLabel {
    Q_OBJECT
public:
    const LayerLook &look() const { return m_look; }
    LayerLook &look() { return m_look; }
    void setBackgroundColor(const QColor &color);
    bool isFromInterfaceFile() const { return m_from == CreatedFrom::InterfaceFile; }

protected:
    LookLabel(CreatedFrom from, const QRect &frame, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    // Draws the text; by default the label's own drawing.
    virtual void paintContent(QPaintEvent *event);

private:
    CreatedFrom m_from;
    LayerLook m_look;
};
