#pragma once
#include <QLabel>

#include "widgets/LayerLook.h"

// The app's image view: a label that draws its picture stretched, fitted or filled, with an
// alpha (pictures are dimmed by setting it to 0.5) and a layer look. The remote-image loader
// fills it like any label.
class PictureView : public QLabel {
    Q_OBJECT
public:
    enum ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill };

    explicit PictureView(QWidget *parent = nullptr);
    PictureView(const QRect &frame, QWidget *parent = nullptr);

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    void setImage(const QImage &image);
    const LayerLook &look() const { return m_look; }
    LayerLook &look() { return m_look; }

    // Sets the alpha of every direct child that is a PictureView (the app's dimming of pictures).
    static void setChildPicturesAlpha(QWidget *parent, double alpha);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ContentMode m_contentMode = ScaleToFill;
    double m_alpha = 1;
    LayerLook m_look;
};
