#pragma once
#include "platform/ui/ViewController.h"

#include <QColor>

class QAbstractButton;

// The base of the app's screens: bar buttons, the title label and the pull-to-refresh hook.
class Scene : public ViewController {
    Q_OBJECT
public:
    explicit Scene(QObject *parent = nullptr) : ViewController(parent) {}

    // A list's pull control changed to state (0 pull-down, 1 pull-up); list screens load pages.
    virtual void handlePullLoader(QObject *refreshView, int state) {}

    // position 0: the left bar item (runs leftButtonTouch), 1: the right one (rightButtonTouch).
    void showBarButton(int position, QAbstractButton *button);
    // A button showing the picture, min(picture width, 40) by 40 points.
    void showBarButton(int position, const QString &imageName);
    // A button with the title in the system font of size 16 and the colour, 44 points high.
    void showBarButton(int position, const QString &title, const QColor &fontColor);

    virtual void leftButtonTouch();
    virtual void rightButtonTouch() {}

    // A centred black title label (tag 100, system font 18) as the title view, unless the
    // screen's title is the empty text.
    void setTitleText(const QString &text);
};
