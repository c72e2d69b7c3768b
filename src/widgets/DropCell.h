#pragma once
#include <QLabel>

#include "widgets/DropItem.h"
#include "widgets/UIGridViewCell.h"

// One choice in a drop-down grid: a bordered label; a value too long for it ends in "…".
class DropCell : public UIGridViewCell {
    Q_OBJECT
public:
    static DropCell *instanceDropCell();
    // The most columns, up to `most`, of a grid `width` wide in whose cells every choice's name
    // shows whole with room on both sides; one column when none does.
    static int columnsFitting(const DropItemList &items, int width, int most);

    QLabel *label() const { return m_label; }
    bool isSle() const { return m_isSle; }
    void setIsSle(bool on) { m_isSle = on; }
    // The marked look of the remembered choice.
    void setMarked(bool marked);

protected:
    explicit DropCell(QWidget *parent = nullptr);
    void resizeEvent(QResizeEvent *event) override;

private:
    static QFont textFont();
    QLabel *m_label;
    bool m_isSle = false;
};
