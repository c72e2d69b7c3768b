#pragma once
#include "widgets/TableViewCell.h"

class Bank;
class QLabel;

// A bound card in the card list and the card choice: logo, bank, masked number, holder.
class BankCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 64;

    explicit BankCell(QWidget *parent = nullptr);

    void reload(const Bank *bank);
    void prepareForReuse() override;

    QLabel *bankimgView = nullptr;
    QLabel *banknameLabel = nullptr;
    QLabel *cardnoLabel = nullptr;
    QLabel *accountnameLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTexts();
};
