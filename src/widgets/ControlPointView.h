#pragma once
#include <QColor>
#include <QPointF>
#include <QWidget>

// A corner handle of the crop frame: a filled dot. Its centre is kept exactly (in points of the
// parent) since the crop geometry works with half points.
class ControlPointView : public QWidget {
    Q_OBJECT
public:
    explicit ControlPointView(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double red() const { return m_color.redF(); }
    double green() const { return m_color.greenF(); }
    double blue() const { return m_color.blueF(); }
    double alpha() const { return m_color.alphaF(); }

    QPointF center() const { return m_center; }
    void setCenter(const QPointF &center);
    double side() const { return m_side; }
    void setSide(double side);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QColor m_color{18, 173, 251};
    QPointF m_center;
    double m_side = 5;
};
