#pragma once
#include <QRectF>

#include "platform/ui/TableCell.h"
#include "widgets/Palette.h"

class QLabel;

// A row of the search history, with its own grey separator (0.5 high at y 44.5, as wide as
// the screen) that a screen may hide for the last row.
class SearchTableViewCell : public TableCell {
    Q_OBJECT
public:
    explicit SearchTableViewCell(const QString &reuseIdentifier = QStringLiteral("searchCell"),
                                 QWidget *parent = nullptr);

    QWidget *line = nullptr;
    QLabel *textLabel() const { return m_textLabel; }
    // The separator's frame in points.
    QRectF lineFrame() const;
    static QColor lineColor() { return Palette::separator; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_textLabel;
};
