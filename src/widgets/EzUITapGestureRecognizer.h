#pragma once
#include <QVariant>

#include "platform/ui/TapGestureRecognizer.h"

// The tap recogniser of the grid cells. A touch on a goods cell ("ProductCell") that lands in
// the cell's addButton is left to that button: the cell's touchAddButton becomes true and no tap
// is recognised. A goods cell declares the properties addButton (QWidget*) and touchAddButton.
class EzUITapGestureRecognizer : public TapGestureRecognizer {
    Q_OBJECT
public:
    using TapGestureRecognizer::TapGestureRecognizer;

    QVariant object() const { return m_object; }
    void setObject(const QVariant &object) { m_object = object; }

    // The touch filter: false refuses the touch. deepest is the view under the finger.
    bool shouldReceiveTouch(QWidget *deepest, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant m_object;
    bool m_refused = false;
};
