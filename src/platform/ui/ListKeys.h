#pragma once
#include <QObject>

// The desktop's list keys wherever the focus lies inside a list: the arrows, Page Up, Page Down,
// Home and End move the nearest list around the focus that takes the key
// (ScrollView::scrollByKey), before the focused control sees them (a button would move the
// focus with the arrows instead). Text fields keep their own.
class ListKeys : public QObject {
    Q_OBJECT
public:
    // Done by every scroll view; harmless to call again.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListKeys() = default;
};
