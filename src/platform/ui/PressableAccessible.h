#pragma once
#include <QAccessibleWidget>

// A view pressed like a button without being one (a banner's picture, a tile: see
// KeyPressable), as a button: named by its accessible name or the words of its labels; a press
// is a tap.
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(QWidget *view);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
