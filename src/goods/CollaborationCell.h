#pragma once
#include <QPointer>

#include "widgets/TableViewCell.h"

class Collaboration;
class QLabel;

// A partner merchant's row: its name over a separator line. It highlights while touched and
// never keeps a selected look.
class CollaborationCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 40;

    Q_INVOKABLE explicit CollaborationCell(QWidget *parent = nullptr);

    QWidget *vLine() const { return m_vLine; }
    QLabel *nameLabel() const { return m_nameLabel; }

    void reload(const Collaboration *collaboration);
    void setSelected(bool selected, bool animated = false) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_vLine;
    QLabel *m_nameLabel = nullptr;
};
