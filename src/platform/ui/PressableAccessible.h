#pragma once
#include <QAccessibleWidget>

// A view that a tap opens something from (a banner's picture, a tile), as a button: named by
// its accessible name or the words of its labels; a press is a tap.
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(QWidget *view);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
