#pragma once
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// A picture view that can be turned about its centre.
class TurningImageView : public QLabel {
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
public:
    explicit TurningImageView(QWidget *parent = nullptr) : QLabel(parent) {}
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal radians);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal m_rotation = 0;
};

// The app's spinner: an outer picture that turns once a second (for 30 turns) around an inner
// picture that stands still.
class LoadingView : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(QWidget *parent = nullptr);
    static LoadingView *initWithXib();

    Q_INVOKABLE void awakeFromNib();
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

    QPointer<TurningImageView> imgOut;
    QPointer<QLabel> imgIn;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QPointer<QVariantAnimation> m_turn;
};
