#pragma once
#include <QColor>
#include <QWidget>

// A plain view filled with a colour at an alpha that animations can change (a sheet's dimmed
// backdrop); a tap on it is reported.
class DimmingView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
public:
    explicit DimmingView(QWidget *parent = nullptr);

    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal m_alpha = 1.0;
    QColor m_color = Qt::black;
};
