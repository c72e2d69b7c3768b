#pragma once
#include <QHash>
#include <functional>
#include <vector>

#include "platform/ui/CollectionCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCellPool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SupplementaryViews.h"

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView *) { return 1; }
    virtual int numberOfItems(CollectionView *collectionView, int section) = 0;
    // Return collectionView->dequeueReusableCell(id) filled for the item.
    virtual CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) = 0;
    // The header (kind "header") or footer ("footer") of a section whose reference height is above 0;
    // the collection view owns it while it is in view.
    virtual QWidget *viewForSupplementaryElement(CollectionView *, const QString &kind, int section) {
        Q_UNUSED(kind);
        Q_UNUSED(section);
        return nullptr;
    }
};

// Sizes and reports; every size defaults to the flow layout's value.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath);
    virtual QMarginsF insetForSection(CollectionView *collectionView, int section);
    virtual qreal minimumLineSpacing(CollectionView *collectionView, int section);
    virtual qreal minimumInteritemSpacing(CollectionView *collectionView, int section);
    virtual QSizeF referenceSizeForHeader(CollectionView *collectionView, int section);
    virtual QSizeF referenceSizeForFooter(CollectionView *collectionView, int section);
    virtual void willDisplayCell(CollectionView *, CollectionCell *, const IndexPath &) {}
    virtual bool shouldHighlightItem(CollectionView *, const IndexPath &) { return true; }
    virtual void didSelectItem(CollectionView *, const IndexPath &) {}
    virtual void didDeselectItem(CollectionView *, const IndexPath &) {}
};

// The phone's collection view with a vertical flow layout, on ScrollView. Same reuse as TableView:
// only the items in view exist as shown widgets. Cells and section views are children of
// contentView(), placed at their frames in content coordinates.
//
//   cv->registerCell("Cell", [] { return new MyCell; });
//   cv->flowLayout().itemSize = {150, 200};
//   cv->setDataSource(this); cv->setDelegate(this); cv->reloadData();
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    explicit CollectionView(QWidget *parent = nullptr);
    ~CollectionView() override;

    void setDataSource(CollectionViewDataSource *dataSource) { m_dataSource = dataSource; }
    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDelegate(CollectionViewDelegate *delegate) { m_delegate = delegate; }
    CollectionViewDelegate *delegate() const { return m_delegate; }
    CollectionViewFlowLayout &flowLayout() { return m_layout; }

    void registerCell(const QString &reuseIdentifier, std::function<CollectionCell *()> factory);
    CollectionCell *dequeueReusableCell(const QString &reuseIdentifier);
    void reloadData();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;
    CollectionCell *cellForItem(const IndexPath &indexPath) const { return m_cells.cell(indexPath); }
    IndexPath indexPathForCell(const CollectionCell *cell) const;
    IndexPath indexPathForItem(const QPointF &contentPoint) const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    QList<CollectionCell *> visibleCells() const;
    QRectF frameForItem(const IndexPath &indexPath) const;
    QWidget *supplementaryView(const QString &kind, int section) const;

    QList<IndexPath> indexPathsForSelectedItems() const;
    void selectItem(const IndexPath &indexPath, bool animated);
    void deselectItem(const IndexPath &indexPath, bool animated);
    // Moves as little as needed for the item to show whole; an item of its section's first line
    // comes with the gap the section leaves above it (back at the top, the first goods' gap shows).
    void scrollToItem(const IndexPath &indexPath, bool animated);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool on) { m_allowsSelection = on; }

    int liveCellCount() const;
    void cancelTouches() override;

protected:
    void layoutContent() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A tap on the item (or Space on it): selects it and tells the delegate.
    void pressItem(const IndexPath &indexPath);
    struct Line {
        qreal top;
        qreal bottom;
        int first; // item range [first, last)
        int last;
    };
    struct Section {
        QRectF header;
        QRectF footer;
        std::vector<QRectF> items;
        std::vector<Line> lines;
        qreal top = 0;
        qreal bottom = 0;
    };
    void computeLayout();
    void layoutCells();
    void placeSupplementary(bool header, int section, const QRectF &frame, bool visible);

    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    CollectionViewFlowLayout m_layout;
    ReusableCellPool<CollectionCell> m_cells;
    SupplementaryViews m_headerViews;
    SupplementaryViews m_footerViews;
    std::vector<Section> m_sections;
    qreal m_contentHeight = 0;
    QList<IndexPath> m_selected;
    IndexPath m_pressed;
    bool m_allowsSelection = true;
    bool m_inLayout = false;
    int m_layoutWidth = -1;
};
