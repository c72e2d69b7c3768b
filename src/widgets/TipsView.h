#pragma once
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class OverlayKeys;
class Window;

// A one-time tip: a picture over the whole screen with a close button. Its user-defaults flag
// remembers that it was seen. The words of a drawn picture stand each on a shade of their own
// (`shades`, each holding one label), never on the see-through dimming over the page's text.
// Shown, it holds the keyboard (Escape, Return or Space on 我知道了 close it) and is a dialog named
// by its words.
class TipsView : public QWidget {
    Q_OBJECT
public:
    explicit TipsView(QWidget *parent = nullptr);
    static TipsView *initWithXib();

    // The caller's part in one place: while the flag under key is unset and no tip of that key is
    // in the window yet, makes the tip over the window's whole area at subview index 1 and returns
    // it; otherwise does nothing and returns none. Screens that show a tip on every appearance
    // thus never stack two of the same.
    static TipsView *showInWindow(Window *window, const QString &key, const QString &imageName);
    // The tip of key now in the window, if any.
    static TipsView *shownInWindow(const Window *window, const QString &key);

    // Frame, key and, while the flag under key is unset, the picture's variant for the height.
    void setTipsView(const QString &key, const QString &imageName, const QRect &frame);
    // The variant of a picture name for a screen height ("t1_" below 490 points, ... "t4_").
    static QString variantName(const QString &imageName, int height);
    void buttonClick(QAbstractButton *sender = nullptr);

    QString key;
    QPointer<QLabel> img;
    QPointer<QPushButton> button;
    QList<QWidget *> shades;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void showPicture(const QString &name);
    void addShade(const QString &text, const QPointF &baseline, qreal pixelSize, Qt::Alignment anchor);

    OverlayKeys *m_keys = nullptr;
};
