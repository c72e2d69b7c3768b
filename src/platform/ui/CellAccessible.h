#pragma once
#include <QAccessibleWidget>

// A table row or collection item as a pressable list item: named by its main text (its
// accessible name, else the words of its labels), selected while its list has it selected, and a
// press that taps it.
class CellAccessible : public QAccessibleWidget {
public:
    explicit CellAccessible(QWidget *cell);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    bool isSelected() const;
    // Whether the list the cell lies in takes taps.
    bool takesTaps() const;
};
