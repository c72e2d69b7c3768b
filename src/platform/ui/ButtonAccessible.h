#pragma once
#include <QAccessibleWidget>

class QAbstractButton;

// A button as the phone's stock button reads: its title, or what it does (its accessible name),
// or the words of the labels it holds; a row's own button names its row as well ("删除 招商银行
// 尾号 1234"). Selected (a "selected" property, or checked) and unavailable when disabled; a
// press clicks it.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QAbstractButton *button() const;
    // The button's own words: its name, its title, or the labels it holds.
    QString ownName(bool *fromLabels) const;
};
