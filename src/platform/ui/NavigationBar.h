#pragma once
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class NavigationItem;
class QLabel;
class QPushButton;

// The bar at the top of a navigation stack, 44 points high under the 20-point status bar. It
// shows the top screen's title (or title view), its left item or a back button, and its right
// item. Screens may move or hide it; its background is the background picture when one is set,
// else the bar tint colour (see-through by half while translucent).
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 44;
    static constexpr int StatusBarHeight = 20;

    // The app-wide look, set once before the first bar is made.
    struct Appearance {
        QColor titleColor = Qt::black;
        QFont titleFont;
        QColor barTintColor = QColor(248, 248, 248);
        QColor tintColor = QColor(0, 122, 255);
        QFont itemFont;
        QColor itemColor = QColor(0, 122, 255);
        QColor itemHighlightedColor = Qt::gray;
        QPixmap backButtonImage;
        QMargins backButtonCapInsets;
    };
    static Appearance &appearance();

    explicit NavigationBar(QWidget *parent = nullptr);

    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    QPixmap backgroundImage() const { return m_background; }
    void setBackgroundImage(const QPixmap &image);
    QPixmap shadowImage() const { return m_shadow; }
    void setShadowImage(const QPixmap &image);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    // Shows the item of the top screen; backItem is true when a screen lies beneath it.
    void setTopItem(NavigationItem *item, bool hasBackItem);
    NavigationItem *topItem() const;
    QPushButton *backButton() const { return m_back; }
    // Presses what stands for back: the left item (a drawn one or its own view) or the back
    // button; false when the bar shows neither.
    bool pressBack();
    // The bar offers a way back: its back button or a left item of the screen's.
    bool hasBack() const;
    QLabel *titleLabel() const { return m_titleLabel; }

    // Paints the bar's background into rect of another widget (the status bar strip above it).
    void paintBackground(QPainter &painter, const QRect &rect) const;

signals:
    void backPressed();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void layoutItems();

    QColor m_tintColor;
    QColor m_barTintColor;
    QPixmap m_background;
    QPixmap m_shadow;
    bool m_hasShadowImage = false;
    bool m_translucent = true;
    QPointer<NavigationItem> m_item;
    bool m_hasBack = false;
    QPushButton *m_back;
    QLabel *m_titleLabel;
    QList<QPointer<QWidget>> m_shown;
};
