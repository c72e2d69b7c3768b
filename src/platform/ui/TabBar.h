#pragma once
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class TabBarItem;

// The bar of tab items at the bottom of a tab frame, 49 points high: each item's picture (the
// selected picture for the selected item), its title under it and a red badge when it has one.
class TabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 49;

    struct Appearance {
        QColor barTintColor = QColor(248, 248, 248);
        QColor selectedTitleColor = QColor(0, 122, 255);
        QColor titleColor = QColor(146, 146, 146);
        QColor selectedImageTintColor = Qt::transparent;
        QPixmap backgroundImage;
    };
    static Appearance &appearance();

    explicit TabBar(QWidget *parent = nullptr);

    void setItems(const QList<TabBarItem *> &items);
    QList<TabBarItem *> items() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // The rectangle of item index, in the bar's coordinates.
    QRect itemRect(int index) const;
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    void setBackgroundImage(const QPixmap &image);
    // The item the keyboard is on while the bar has the focus: Tab comes into the bar on its
    // first item (Shift+Tab on its last) and goes through the items before it leaves; Space or
    // Return presses it, Left and Right move along the bar.
    int focusedIndex() const { return m_focused; }

signals:
    void itemTapped(int index);
    void focusedIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<QPointer<TabBarItem>> m_items;
    void setFocusedIndex(int index);

    int m_selected = -1;
    int m_focused = 0;
    QColor m_barTint;
    QPixmap m_background;
};
