#pragma once
#include <QPointer>
#include <QWidget>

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

    // Subviews in stacking order, lowest first.
    QList<QWidget *> subviews() const;
    // Adds on top of its level.
    void addSubview(QWidget *view, Level level = NormalLevel);
    // Inserts at index among the normal-level subviews (clamped).
    void insertSubview(QWidget *view, int index);

private:
    void restackLevels();

    QPointer<ViewController> m_root;
};
