#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/Property.h"
#include "platform/ui/CollectionView.h"

class Banner;
class BtnSv;
class DimmingView;
class QLabel;
class QPushButton;

// The category bar: a scrolling row of entry buttons (categories or platforms) with a pull-down
// button that opens a grid of all entries, three a row, over a dimmed screen. Choosing an
// entry, in the row or the grid, marks it, scrolls its button into view and publishes its `id`
// in `selectKey`. A bar given a `banner` marks the banner's category when it is built, without
// publishing it.
class KindView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
    SF_PROPERTY(QString, selectKey, setSelectKey)
public:
    static constexpr int kBarHeight = 44;
    static constexpr int kAnimationMs = 300;
    static constexpr int kFirstX = 20;
    static constexpr int kTagBase = 20000;

    explicit KindView(QWidget *parent = nullptr);
    static KindView *instanceKindView(QWidget *parent = nullptr);
    // One at the top of `parent`, over its siblings, its small frame taken there.
    static KindView *barAtTop(QWidget *parent, Banner *banner);

    QWidget *bgView = nullptr;
    ScrollView *sv = nullptr;
    QPushButton *btn = nullptr;
    QLabel *imgL = nullptr;
    QLabel *imgR = nullptr;
    CollectionView *cv = nullptr;
    QLabel *lbSelType = nullptr;
    QList<BtnSv *> mBtnArray;
    // Entries (`category` or `Advarray`): the bar's own copies, so that the view model's next
    // list, which deletes the records it copied them from, leaves the bar whole.
    QList<QObject *> arrData;
    QList<QObject *> arrDataSource;

    Banner *banner() const { return m_banner; }
    void setBanner(Banner *banner) { m_banner = banner; }

    QRect mainBounds() const { return m_mainBounds; }
    QRect smallFrame() const { return m_smallFrame; }
    QRect bigFrame() const { return m_bigFrame; }
    qreal gridHeight() const { return m_gridHeight; }
    qreal ratio() const { return m_ratio; }
    DimmingView *dimmingView() const { return m_dimmingView; }

    Q_INVOKABLE void awakeFromNib();
    // Copies the entries and builds the row and the grid from the copies.
    void reload(const QList<QObject *> &entries);
    void setBtnWithArray(const QList<QObject *> &entries);
    void btnClick(BtnSv *button);
    void btnPullDownClick(QPushButton *button);
    void show();
    void hiddenCv();
    void tapClick();
    void refreshSelBtn(int index);
    // Marks the entry of `key` without reporting it (a query put back).
    void showChosen(const QString &key);
    // The row scrolled so that the button shows, as a tap on it leaves it.
    void scrollRowTo(BtnSv *button);

    // The width a name takes in the row: its UTF-16 length × 15 + 10.
    static qreal buttonWidth(const QString &name);
    // Where choosing a button scrolls the row to, on a screen `screenWidth` wide.
    static qreal rowOffsetFor(qreal x, qreal width, qreal screenWidth);
    // ceil(count / 3) rows of 44 × ratio, at most the screen height − 44.
    static qreal gridHeightFor(int count, qreal ratio, qreal screenHeight);

    int numberOfSections(CollectionView *collectionView) override;
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QWidget *viewForSupplementaryElement(CollectionView *collectionView, const QString &kind,
                                         int section) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *collectionView, int section) override;
    qreal minimumLineSpacing(CollectionView *collectionView, int section) override;
    qreal minimumInteritemSpacing(CollectionView *collectionView, int section) override;
    QSizeF referenceSizeForFooter(CollectionView *collectionView, int section) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void clearRow();
    void layoutBar();

    QPointer<Banner> m_banner;
    QRect m_mainBounds;
    QRect m_smallFrame;
    QRect m_bigFrame;
    qreal m_gridHeight = 0;
    qreal m_ratio = 1;
    DimmingView *m_dimmingView = nullptr;
};
