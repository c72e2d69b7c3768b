#pragma once
#include <QAccessibleWidget>

class TabBar;

// The tab bar, which paints its items itself, as a list of page tabs (TabAccessible), one for
// each of its items.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(TabBar *bar);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // The tab the keyboard is on while the bar has the focus.
    QAccessibleInterface *focusChild() const override;

    // Tells a screen reader that the selected tab moved from one index to another.
    static void selectionChanged(TabBar *bar, int from, int to);

private:
    TabBar *bar() const;
};
