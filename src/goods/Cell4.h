#pragma once
#include "platform/ui/CollectionCell.h"

class QPushButton;

// The home grid's heading row: six framed buttons that do nothing of their own.
class Cell4 : public CollectionCell {
    Q_OBJECT
public:
    explicit Cell4(QWidget *parent = nullptr);

    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *btn3 = nullptr;
    QPushButton *btn4 = nullptr;
    QPushButton *btn5 = nullptr;
    QPushButton *btn6 = nullptr;

    void awakeFromNib();
    void reloadNewData() {}
    QList<QPushButton *> buttons() const { return {btn1, btn2, btn3, btn4, btn5, btn6}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
};
