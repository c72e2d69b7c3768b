#pragma once
#include <QRectF>
#include <QWidget>

// The dimmed mask over the picture with the crop rectangle left clear and outlined.
class ShadeView : public QWidget {
    Q_OBJECT
public:
    explicit ShadeView(QWidget *parent = nullptr);

    QRectF cropArea() const { return m_cropArea; }
    void setCropArea(const QRectF &area);
    double shadeAlpha() const { return m_shadeAlpha; }
    void setShadeAlpha(double alpha);
    // The outline's colour; fully transparent until set.
    double cropBorderRed() const { return m_borderRed; }
    double cropBorderGreen() const { return m_borderGreen; }
    double cropBorderBlue() const { return m_borderBlue; }
    double cropBorderAlpha() const { return m_borderAlpha; }
    void setCropBorderRed(double v);
    void setCropBorderGreen(double v);
    void setCropBorderBlue(double v);
    void setCropBorderAlpha(double v);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_cropArea;
    double m_shadeAlpha = 0;
    double m_borderRed = 0, m_borderGreen = 0, m_borderBlue = 0, m_borderAlpha = 0;
};
