#pragma once
#include <QPointer>
#include <QWidget>

class ActionView;
class QAbstractButton;

// The base of every bottom-sheet content. Its buttons carry their index as the "tag" property
// and are wired to buttonClick.
class ActionContent : public QWidget {
    Q_OBJECT
public:
    explicit ActionContent(QWidget *parent = nullptr);

    // Sets the sheet's clickIndex to the sender's tag and closes the sheet.
    void buttonClick(QAbstractButton *sender);
    // Gives button its tag and wires it to buttonClick.
    void addActionButton(QAbstractButton *button, int tag);

    QPointer<ActionView> actionView;
};
