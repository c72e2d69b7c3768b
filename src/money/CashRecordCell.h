/*
 * A table row that is built once and refilled through reload() for each record it shows.
 */
#pragma once
#include "widgets/TableViewCell.h"

class CashRecord;
class QLabel;

// One withdrawal application: bank, card tail, holder, amount and time.
class CashRecordCell : public TableViewCell {
    Q_OBJECT
public:
    // Leaves 11 below the lowest content, the time label, which ends at 36 + 18 = 54.
    static constexpr qreal kHeight = 65;

    explicit CashRecordCell(QWidget *parent = nullptr);
    void reload(const CashRecord *record);
    void prepareForReuse() override;

    // Created in the constructor, so the labels exist before the first reload().
    QLabel *bankimgView = nullptr;
    QLabel *banknameLabel = nullptr;
    QLabel *cardnoLabel = nullptr;
    QLabel *applypaymentLabel = nullptr;
    QLabel *applytimeLabel = nullptr;
    QLabel *lbOwner = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTexts();
};
