#pragma once
#include <QWidget>

// A dashed outline laid over a view: the size of the view when it is added, it does not follow
// later size changes. Grey 204, half a point wide, 4 points drawn and 4 left out.
class DashedFrameView : public QWidget {
    Q_OBJECT
public:
    // Replaces any dashed frame the view already has.
    static DashedFrameView *addTo(QWidget *view);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit DashedFrameView(QWidget *view);
};
