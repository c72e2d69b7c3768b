#pragma once
#include <QColor>
#include <QWidget>

// A collection item as the collection view hands it out, reused like TableCell: views go into
// contentView(), prepareForReuse() clears what an item set.
class CollectionCell : public QWidget {
    Q_OBJECT
public:
    explicit CollectionCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString &id) { m_reuseIdentifier = id; }
    QWidget *contentView() const { return m_contentView; }

    virtual void prepareForReuse();
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_reuseIdentifier;
    QWidget *m_contentView;
    bool m_selected = false;
    bool m_highlighted = false;
};
