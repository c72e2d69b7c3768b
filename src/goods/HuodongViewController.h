#pragma once
#include <QList>
#include <QPointer>

#include "framework/BaseViewController.h"
#include "goods/Banner.h"
#include "platform/ui/CollectionView.h"
#include "services/Huodong.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

class HuodongViewModel;
class PageBinding;

// The activities: pictures with their titles and commission, 20 a page, pulled down to reload
// and up for more; the last visit's first page shows at once. A tap opens the activity's page
// with its share button.
class HuodongViewController : public BaseViewController,
                              public CollectionViewDataSource,
                              public CollectionViewDelegate {
    Q_OBJECT
public:
    explicit HuodongViewController(QObject *parent = nullptr) : BaseViewController(parent) {}

    CollectionView *cv() const { return m_cv; }
    Banner *banner() const { return m_banner; }
    void setBanner(Banner *banner) { m_banner = banner; }
    // The activities shown, in order (owned by the screen).
    QList<Huodong *> activities() const;
    int lastPull() const { return m_lastPull; }
    SwellpullHeaderView *header() const { return m_header; }
    SwellpullFooterView *footer() const { return m_footer; }
    HuodongViewModel *huodongViewModel() const;

    void addHeader();
    void addFooter();
    void handlePullLoader(QObject *refreshView, int state) override;
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSizeF sizeForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMarginsF insetForSection(CollectionView *collectionView, int section) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void awakeFromNib() {}
    void viewDidLoad() override;

private:
    CollectionView *m_cv = nullptr;
    QPointer<Banner> m_banner;
    PageBinding *m_pages = nullptr;
    int m_lastPull = 0;
    QPointer<SwellpullHeaderView> m_header;
    QPointer<SwellpullFooterView> m_footer;
    QPointer<Huodong> m_opened;
};
