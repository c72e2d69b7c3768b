#pragma once
#include "money/OrderRowTexts.h"
#include "widgets/TableViewCell.h"

class Order;
class QLabel;

// The plainer order row: "不详" for a commission of "0.00" or one that cannot be read, and the
// status word alone. Only interface files use it.
class OrderCell : public TableViewCell {
    Q_OBJECT
public:
    Q_INVOKABLE explicit OrderCell(QWidget *parent = nullptr);

    QLabel *ordernoLabel() const { return m_texts.ordernoLabel; }
    QLabel *orderamountLabel() const { return m_texts.orderamountLabel; }
    QLabel *cfmcomLabel() const { return m_texts.cfmcomLabel; }
    QLabel *ordertimeLabel() const { return m_texts.ordertimeLabel; }
    QLabel *advertisenameLabel() const { return m_texts.advertisenameLabel; }
    QLabel *confirmstatusLabel() const { return m_texts.confirmstatusLabel; }

    void reload(const Order *order);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    OrderRowTexts m_texts;
};
