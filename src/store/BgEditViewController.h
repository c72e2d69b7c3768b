#pragma once
#include <QPointer>
#include <QRect>
#include <QStringList>

#include "framework/BaseViewController.h"
#include "platform/ui/CollectionView.h"

class BgEditViewModel;

// The background picker: the server's covers in a three-column grid, the store's current one
// marked. A tap announces "selectUrlSuccess" with the cover's address and the picker stays;
// the screen that opened it sends the change and closes it once the change has succeeded.
class BgEditViewController : public BaseViewController,
                             public CollectionViewDataSource,
                             public CollectionViewDelegate {
    Q_OBJECT
public:
    explicit BgEditViewController(QObject *parent = nullptr);

    CollectionView *cv() const { return m_cv; }
    QStringList mArrData() const { return m_mArrData; }
    BgEditViewModel *bgEditViewModel() const;

    // The screen that opened this picker (the segue's sender); only it acts on a choice.
    QObject *opener() const { return m_opener; }
    void setOpener(QObject *opener) { m_opener = opener; }
    // The picker whose "selectUrlSuccess" is being delivered now, if any.
    static BgEditViewController *announcing();

    void selectUrlSuccess(const QString &url);

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *collectionView, int section) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    CollectionView *m_cv = nullptr;
    QStringList m_mArrData;
    QRect m_mainBounds;
    QPointer<QObject> m_opener;
};
