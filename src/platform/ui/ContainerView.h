#pragma once
#include <QWidget>
#include <functional>

// The plain view of a container screen: it tells its owner when it is resized and lets the owner
// paint a background behind the children.
class ContainerView : public QWidget {
    Q_OBJECT
public:
    explicit ContainerView(QWidget *parent = nullptr) : QWidget(parent) {}
    std::function<void()> onResize;
    std::function<void(QPainter &)> onPaint;

protected:
    void resizeEvent(QResizeEvent *) override {
        if (onResize)
            onResize();
    }
    void paintEvent(QPaintEvent *) override;
};
