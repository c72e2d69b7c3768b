#pragma once
#include <QAbstractButton>

class PictureView;
class QLabel;

// A picture with a caption under it, for interface files; a touch highlights it.
class BgButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BgButton(QWidget *parent = nullptr);

    PictureView *imageView() const { return m_imageView; }
    QLabel *captionLabel() const { return m_captionLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTouched(bool touched);

    PictureView *m_imageView = nullptr;
    QLabel *m_captionLabel = nullptr;
    bool m_touched = false;
};
