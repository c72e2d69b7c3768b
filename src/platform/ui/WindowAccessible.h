#pragma once
#include <QAccessibleWidget>

// The window as the screen reader sees it: its subviews, less those an overlay covers (see
// Covering), so a covered screen is not in the tree while it lies under an alert, a sheet or the
// guide. Made for every Window once install() has run.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget *window);
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QList<QWidget *> shownChildren() const;
};
