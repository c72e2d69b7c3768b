#pragma once
#include <QColor>
#include <QWidget>

// A table row as the table view hands it out: made by a factory registered under a reuse
// identifier, taken back when it scrolls out of view and handed out again for another row. A
// subclass puts its views into contentView() and resets whatever a row sets in prepareForReuse(),
// so a reused cell never shows the previous row's content.
class TableCell : public QWidget {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };

    explicit TableCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString &id) { m_reuseIdentifier = id; }
    QWidget *contentView() const { return m_contentView; }

    // Called before the table hands the cell out again.
    virtual void prepareForReuse();

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // The fill while selected or highlighted (selection style Default).
    QColor selectedBackgroundColor() const { return m_selectedBackgroundColor; }
    void setSelectedBackgroundColor(const QColor &color);

    // The table's separator under the row, drawn by the cell; inset from the left edge.
    void setSeparatorVisible(bool visible);
    bool isSeparatorVisible() const { return m_separatorVisible; }
    void setSeparatorColor(const QColor &color);
    qreal separatorInsetLeft() const { return m_separatorInsetLeft; }
    void setSeparatorInsetLeft(qreal inset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_reuseIdentifier;
    QWidget *m_contentView;
    bool m_selected = false;
    bool m_highlighted = false;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    QColor m_backgroundColor = Qt::white;
    QColor m_selectedBackgroundColor = QColor(217, 217, 217);
    bool m_separatorVisible = false;
    QColor m_separatorColor = QColor(200, 199, 204);
    qreal m_separatorInsetLeft = 15;
};
