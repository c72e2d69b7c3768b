#pragma once
#include <QAbstractButton>

class QLabel;
class QGraphicsOpacityEffect;

// The picture-and-label button of the share sheets, 60 by 70 points; its tag picks a channel.
// Touching it greys it and fades it to half; letting go clears it again.
class ShareButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    explicit ShareButton(QWidget *parent = nullptr);

    QLabel *imageView() const { return m_imageView; }
    QLabel *label() const { return m_label; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The picture and label text in one go.
    void setPicture(const QString &imageName, const QString &text);

    QColor backgroundColor() const { return m_background; }
    qreal alpha() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void setTouched(bool touched);

    QLabel *m_imageView;
    QLabel *m_label;
    QGraphicsOpacityEffect *m_opacity;
    QColor m_background = Qt::transparent;
    int m_tag = 0;
};
