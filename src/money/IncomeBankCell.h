#pragma once
#include "platform/ui/TableCell.h"

class Bank;
class QLabel;
class QPushButton;

// A bound card on the income tab: logo, bank, masked number, holder and a delete button whose
// tag is the row index.
class IncomeBankCell : public TableCell {
    Q_OBJECT
public:
    explicit IncomeBankCell(QWidget *parent = nullptr);

    void reload(const Bank *bank, int indexRow);
    void prepareForReuse() override;

    QLabel *img = nullptr;
    QLabel *lbBank = nullptr;
    QLabel *lbNo = nullptr;
    QLabel *lbOwner = nullptr;
    QPushButton *btnDel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTexts();
};
