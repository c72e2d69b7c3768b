#pragma once
#include "widgets/LookControl.h"
#include "widgets/PictureView.h"

// A picture that can be marked with a tick; its pictures dim while touched.
class ImageSelectView : public LookControl {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit ImageSelectView(QWidget *parent = nullptr)
        : ImageSelectView(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    ImageSelectView(const QRect &frame, QWidget *parent = nullptr)
        : ImageSelectView(CreatedFrom::Code, frame, parent) {}
    ImageSelectView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
    ~ImageSelectView() override;

    PictureView *imageView() const { return m_imageView; }
    // The tick; a child only while the control is selected.
    PictureView *selectedView() const { return m_selectedView; }
    void setSelected(bool selected) override;

protected:
    void touchBegan() override;
    void touchEnded() override;

private:
    PictureView *m_imageView = nullptr;
    PictureView *m_selectedView = nullptr;
};
