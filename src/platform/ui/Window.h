#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class ViewController;

// The app's one window, the size of the played screen in points. Its subviews are stacked in
// order: the root screen's view at index 0, then whatever is added (presented screens, tips,
// sheets, the spinner). Alerts live on a level of their own above all of them.
class Window : public QWidget {
    Q_OBJECT
public:
    enum Level { NormalLevel = 0, AlertLevel = 1 };

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The window made key last (the app's one window), or none.
    static Window *keyWindow();

    // The root screen stays owned by whoever made it.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const;
    void makeKeyAndVisible();
    // Runs `then` once, soon after the shown window's first frame is on screen (or after half a
    // second if the window system never shows it). Nothing runs if the window goes first.
    void afterFirstFrame(std::function<void()> then);

    // Subviews in stacking order, lowest first.
    QList<QWidget *> subviews() const;
    // Adds on top of its level.
    void addSubview(QWidget *view, Level level = NormalLevel);
    // Inserts at index among the normal-level subviews (clamped).
    void insertSubview(QWidget *view, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Tab and Shift+Tab go through the shown controls in reading order (FocusChain).
    bool focusNextPrevChild(bool next) override;

private:
    void restackLevels();

    QPointer<ViewController> m_root;
};
