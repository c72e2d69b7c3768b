#pragma once
#include <QWidget>

class CashRecordArray;
class QLabel;

// The records' header: the total withdrawn ("¥ %@") and the number of applications.
class CashRecordHead : public QWidget {
    Q_OBJECT
public:
    explicit CashRecordHead(QWidget *parent = nullptr);
    static CashRecordHead *instanceCashRecordHead();
    void show(const CashRecordArray *page);

    QLabel *totolcomLabel = nullptr;
    QLabel *lbNum = nullptr;
    QWidget *l = nullptr;
};
