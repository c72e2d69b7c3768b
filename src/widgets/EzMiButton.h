#pragma once
#include "widgets/StyledButton.h"

class EzUILabel;
class PictureView;

// A button that places a picture and a caption of its own side by side or one above the
// other (miPosition 0-5), spaceing points apart.
class EzMiButton : public StyledButton {
    Q_OBJECT
public:
    explicit EzMiButton(QWidget *parent = nullptr) : EzMiButton(CreatedFrom::InterfaceFile, {}, parent) {}
    EzMiButton(const QRect &frame, QWidget *parent = nullptr)
        : EzMiButton(CreatedFrom::Code, frame, parent) {}
    EzMiButton(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    void setTitle(const QString &title, double fontSize);
    PictureView *miImageView() const { return m_miImageView; }
    EzUILabel *miTextLabel() const { return m_miTextLabel; }
    int miPosition() const { return m_miPosition; }
    void setMiPosition(int position);
    uint spaceing() const { return m_spaceing; }
    void setSpaceing(uint spaceing);
    // Places the picture and the caption (only when both exist).
    void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PictureView *m_miImageView = nullptr;
    EzUILabel *m_miTextLabel = nullptr;
    int m_miPosition = 0;
    uint m_spaceing = 0;
};
