#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include "framework/BaseViewController.h"
#include "goods/Banner.h"
#include "goods/SelSortfieldDelegate.h"
#include "goods/taobao/ALProductCVCellDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/SegmentedControl.h"
#include "services/Product.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

class ALCollectListViewModel;
class PageBinding;
class ProductArray;

// The user's Taobao goods in two segments: 0 the favourites kept on the server (paged, sorted,
// each removable), 1 the browse record kept on the device (each collectable; the right button
// clears it). Opening an item from either makes it the record's newest entry.
class ALCollectListViewController : public BaseViewController,
                                    public CollectionViewDataSource,
                                    public CollectionViewDelegate,
                                    public ALProductCVCellDelegate,
                                    public SelSortfieldDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant btnType READ btnType WRITE setBtnType)
public:
    explicit ALCollectListViewController(QObject *parent = nullptr);
    ~ALCollectListViewController() override;

    QVariant btnType() const { return m_btnType; }
    void setBtnType(const QVariant &value) { m_btnType = value; }
    CollectionView *cv() const { return m_cv; }
    SegmentedControl *sc() const { return m_sc; }
    BarButtonItem *rb() const { return m_rb1; }
    Banner *banner() const { return m_banner; }
    Product *product() const { return m_product; }
    int cvType() const { return m_cvType; }
    int refreshState() const { return m_refreshState; }
    QList<Product *> mArrData1() const;
    QList<Product *> mArrData2() const { return m_mArrData2; }
    SwellpullHeaderView *refreshView1() const { return m_refreshView1; }
    SwellpullFooterView *refreshView2() const { return m_refreshView2; }
    ScrollBtn *scrollBtn() const { return m_scrollBtn; }
    ALCollectListViewModel *collectViewModel() const;

    void segmentedControlClick(int index);
    void rbClick();
    void selSortfieldCell(int code) override;
    void addCollectProduct(Product *item) override;
    void delCollectProduct(Product *item) override;
    void Screencap(Product *item) override;
    void bugProduct(Product *item) override;
    void handlePullLoader(QObject *refreshView, int state) override;
    void addHeader();
    void addFooter();
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    int numberOfSections(CollectionView *) override;
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *, int) override { return {}; }
    qreal minimumLineSpacing(CollectionView *, int) override { return 0; }
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void takeFavourites(ProductArray *array);
    void favouritesFailed();
    void collectFinished(const QString &openiid, bool success);
    void delCollectFinished(const QString &openiid, bool success);
    void readRecord();
    void showClearButton(bool shown);
    void openItem(Product *item);
    void endRefreshing();
    void footerFollowsSegment();
    // The list shown has no rows to show: one row says so.
    bool showsEmptyRow() const;
    // Locks (or unlocks) every entry of the item in both lists, compared by value.
    void setLocked(const QString &openiid, bool locked);
    // An item that cannot be sent locks nothing: its button is usable again once the tap is over.
    void releaseAfterTap(Product *item);
    Product *copyOf(const Product *item);

    QVariant m_btnType;
    QPointer<CollectionView> m_cv;
    QPointer<SegmentedControl> m_sc;
    QPointer<Banner> m_banner;
    QPointer<Product> m_product;
    int m_cvType = 0;
    PageBinding *m_pages = nullptr;
    QList<Product *> m_mArrData2;
    int m_refreshState = 0;
    QPointer<SwellpullHeaderView> m_refreshView1;
    QPointer<SwellpullFooterView> m_refreshView2;
    QPointer<BarButtonItem> m_rb1;
    bool m_frist = true;
    // A collect in the record succeeded since the favourites were last asked for.
    bool m_favouritesChanged = false;
    QPointer<ScrollBtn> m_scrollBtn;
    QRect m_mainBounds;
};
