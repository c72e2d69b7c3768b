#pragma once
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QRect>

class OverlayKeys;
class QPushButton;
class ScrollView;
class Window;
class PictureView;

// The guide pages: full-screen pictures laid over the window on the first launch (and from the
// about screen), swiped through and closed by the enter area on the last one, which also marks
// the first launch as done. One guide exists for the whole app. On show it holds the keyboard:
// the arrow keys turn its pages, Return or Escape enters the app.
class DawnpageViewController : public ViewController {
    Q_OBJECT
public:
    static DawnpageViewController *sharedGuide();
    // Back to the first page, then on screen.
    static void show();
    static void hide();

    void showGuide();
    void hideGuide();
    void guideShown();
    void guideHidden();
    // The screen below the status bar.
    QRect onscreenFrame() const;
    Window *mainWindow() const;
    void pressEnterButton(QObject *sender = nullptr);

    ScrollView *pageScroll() const { return m_pageScroll; }
    bool animating() const { return m_animating; }
    QRect mainBounds() const { return m_mainBounds; }
    // The pictures' names and the enter area (tests look at them).
    QStringList pictureNames() const { return m_names; }
    QPushButton *enterButton() const { return m_enter; }
    bool isOnScreen();

    // Forgets the one guide (tests).
    static void reset();

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    DawnpageViewController() = default;

    ScrollView *m_pageScroll = nullptr;
    bool m_animating = false;
    QRect m_mainBounds;
    QStringList m_names;
    QPushButton *m_enter = nullptr;
    OverlayKeys *m_keys = nullptr;
};
