#pragma once
#include <QPointer>

#include "platform/ui/TableCell.h"

// The base of the app's list rows: while touched or selected the content view takes the
// highlight colour and its pictures dim. `l` is an optional hairline separator of the row.
class TableViewCell : public TableCell {
    Q_OBJECT
public:
    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QWidget *l() const { return m_l; }
    void setL(QWidget *line) { m_l = line; }
    // The content view's background that the normal look returns to: the last one set while the
    // row was not highlighted.
    QColor backColor() const { return m_backColor; }
    QColor contentBackgroundColor() const;
    void setContentBackgroundColor(const QColor &color);

    // Run once the row's layout is in place (a loaded row description, or a subclass's set-up).
    Q_INVOKABLE void awakeFromNib();
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;

private:
    void showLook(bool highlighted);
    void paintContent(const QColor &color);

    QPointer<QWidget> m_l;
    QColor m_backColor;
    bool m_showingHighlight = false;
};
