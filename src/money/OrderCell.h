#pragma once
#include "widgets/TableViewCell.h"

class Order;
class QLabel;

// The plainer order row: "不详" for a commission of "0.00" and the status word alone. Only
// interface files use it.
class OrderCell : public TableViewCell {
    Q_OBJECT
public:
    Q_INVOKABLE explicit OrderCell(QWidget *parent = nullptr);

    QLabel *ordernoLabel() const { return m_ordernoLabel; }
    QLabel *orderamountLabel() const { return m_orderamountLabel; }
    QLabel *cfmcomLabel() const { return m_cfmcomLabel; }
    QLabel *ordertimeLabel() const { return m_ordertimeLabel; }
    QLabel *advertisenameLabel() const { return m_advertisenameLabel; }
    QLabel *confirmstatusLabel() const { return m_confirmstatusLabel; }

    void reload(const Order *order);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_ordernoLabel;
    QLabel *m_orderamountLabel;
    QLabel *m_cfmcomLabel;
    QLabel *m_ordertimeLabel;
    QLabel *m_advertisenameLabel;
    QLabel *m_confirmstatusLabel;
};
