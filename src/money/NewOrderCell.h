#pragma once
#include "money/OrderRowTexts.h"
#include "platform/ui/TableCell.h"

class Order;
class PictureView;
class QLabel;

// One commission order in the orders list (84 points high). Every reload sets all of it again,
// the status label included, so a reused row never shows another order's word.
class NewOrderCell : public TableCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 84;

    Q_INVOKABLE explicit NewOrderCell(QWidget *parent = nullptr);

    QWidget *vLine() const { return m_vLine; }
    PictureView *imgArrow() const { return m_imgArrow; }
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
    QWidget *m_vLine;
    PictureView *m_imgArrow;
};
