#pragma once
#include "platform/ui/CollectionCell.h"

class Cell2Delegate;
class QToolButton;

// The home tab's row of four entry buttons: Taobao goods, the goods index, visit statistics
// and share records.
class Cell2 : public CollectionCell {
    Q_OBJECT
public:
    explicit Cell2(QWidget *parent = nullptr);

    Cell2Delegate *delegate = nullptr;
    QToolButton *btn1 = nullptr;
    QToolButton *btn2 = nullptr;
    QToolButton *btn3 = nullptr;
    QToolButton *btn4 = nullptr;
    QList<QToolButton *> buttons() const { return {btn1, btn2, btn3, btn4}; }

    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void tell(int value);
};
