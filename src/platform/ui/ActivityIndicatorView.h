#pragma once
#include <QColor>
#include <QTimer>
#include <QWidget>

// The phone's small turning activity indicator (twelve spokes), grey unless told otherwise.
// Hidden while stopped.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicatorView(QWidget *parent = nullptr);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    void setColor(const QColor &color) { m_color = color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
    bool m_animating = false;
    QColor m_color = QColor(128, 128, 128);
};
