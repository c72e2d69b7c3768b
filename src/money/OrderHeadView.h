#pragma once
#include <QWidget>

#include "platform/Property.h"

class OrderFilterButton;
class QLabel;

// The orders list's header: yesterday's and the total commission, and the four confirm-status
// filters. `status` is the chosen filter ("1", "2", "3"; a null text for all orders) and is
// set on every tap, also of the button already chosen.
class OrderHeadView : public QWidget {
    Q_OBJECT
    SF_PROPERTY(QString, status, setStatus)
public:
    static constexpr int kHeight = 110;

    Q_INVOKABLE explicit OrderHeadView(QWidget *parent = nullptr);
    static OrderHeadView *instanceOrderHeadView();

    OrderFilterButton *btn1() const { return m_btn1; }
    OrderFilterButton *btn2() const { return m_btn2; }
    OrderFilterButton *btn3() const { return m_btn3; }
    OrderFilterButton *btn4() const { return m_btn4; }
    QWidget *vLine() const { return m_vLine; }
    QLabel *yestodaycomLable() const { return m_yestodaycomLable; }
    QLabel *totolcomLabel() const { return m_totolcomLabel; }

    Q_INVOKABLE void awakeFromNib();
    // Chooses the filter by the button's tag: 0 all, 1 "有效", 3 "无效", 2 "待确认".
    void btnClick(OrderFilterButton *button);
    // Marks the filter of `status` without reporting it (a query put back).
    void showStatus(const QString &status);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    OrderFilterButton *m_btn1;
    OrderFilterButton *m_btn2;
    OrderFilterButton *m_btn3;
    OrderFilterButton *m_btn4;
    OrderFilterButton *m_chosen = nullptr;
    QWidget *m_vLine;
    QLabel *m_yestodayTitle;
    QLabel *m_totalTitle;
    QLabel *m_yestodaycomLable;
    QLabel *m_totolcomLabel;
};
