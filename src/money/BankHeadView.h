#pragma once
#include <QWidget>

// The card lists' header: a caption over a hairline `l`.
class BankHeadView : public QWidget {
    Q_OBJECT
public:
    explicit BankHeadView(QWidget *parent = nullptr);
    static BankHeadView *instanceBankHeadView();

    QWidget *l = nullptr;

private:
    void awakeFromNib();
};
