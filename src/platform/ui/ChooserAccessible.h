#pragma once
#include <QAccessibleWidget>

// A field that opens a list to choose from instead of taking typed text (the card form's bank),
// as a combo box: named as a field is, its text the value, and a press that taps it open.
class ChooserAccessible : public QAccessibleWidget {
public:
    explicit ChooserAccessible(QWidget *field);

    // Marks a field as a chooser, or as a plain field again.
    static void mark(QWidget *field, bool chooses);
    static bool isChooser(const QObject *object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
