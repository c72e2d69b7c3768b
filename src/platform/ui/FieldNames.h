#pragma once
#include <QObject>

class QWidget;

// Gives each text field the name a screen reader speaks, as the phone's stock fields do: its
// caption (the label before it on its line, or just above it), else its placeholder. A name the
// app set itself stays; a given one is looked at again each time the field shows.
class FieldNames : public QObject {
    Q_OBJECT
public:
    static void install();
    static void name(QWidget *field);
    static bool isField(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
