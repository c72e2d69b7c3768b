#pragma once
#include <QAccessibleWidget>

// A table row or collection item as a pressable list item: named by its main text (its
// accessible name, else the words of its labels), selected while its list has it selected, and a
// press that taps it.
class CellAccessible : public QAccessibleWidget {
public:
    explicit CellAccessible(QWidget *cell);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    bool isSelected() const;
    // A row that only holds controls of its own (a bar of sort buttons, a strip of tiles) and
    // has no words: a group of them, not an item.
    bool isGroup() const;
    // Whether the list the cell lies in takes taps on it.
    bool takesTaps() const;
};
