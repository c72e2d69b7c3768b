#pragma once
#include <QPointer>

#include "goods/CatalogueGridViewController.h"
#include "goods/KindView.h"
#include "goods/NavigationBarSlide.h"
#include "goods/SearchBarButton.h"
#include "goods/SelConditionCell.h"
#include "goods/SelConditionCellDelegate.h"
#include "goods/SideKindView.h"

// The goods index. Opened without a banner (browse mode): the search entry as the title, the
// category bar, the condition bar with the side list of platforms, the grid under them, sorted
// by "new"; the navigation bar slides away while the user scrolls down and comes back when they
// scroll up. Opened with a banner: its title and filters and the sort bar over the grid.
class ProductIndexViewController : public CatalogueGridViewController, public SelConditionCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword)
public:
    explicit ProductIndexViewController(QObject *parent = nullptr) : CatalogueGridViewController(parent) {}

    // A search text handed over by a segue; the filters come from the banner or the bars.
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword; }

    KindView *kindView() const { return m_kindView; }
    SideKindView *sideKindView() const { return m_sideKindView; }
    SelConditionCell *selConditionView() const { return m_selConditionView; }
    SearchBarButton *searchBarButton() const { return m_searchBarButton; }
    // The number of categories last given to the category bar.
    int count() const { return m_count; }
    bool isJustRunOne1() const { return m_isJustRunOne1; }
    bool isJustRunOne2() const { return m_isJustRunOne2; }
    bool ishidden() const { return m_slide && m_slide->ishidden(); }
    bool isNock() const { return m_slide && m_slide->isNock(); }
    bool isStopDragging() const { return m_isStopDragging; }
    qreal offset() const { return m_slide ? m_slide->offset() : 0; }
    static qreal hidingLimit(qreal contentHeight, int screenHeight) {
        return NavigationBarSlide::hidingLimit(contentHeight, screenHeight);
    }

    void selConditionCell(int code) override;
    void selConditionCell2(int code) override;
    void selSortfieldCell(int code) override;
    void showSideKindView();
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;
    bool prefersStatusBarHidden() const override { return ishidden(); }

    void scrollViewWillBeginDragging();
    void scrollViewDidEndDragging(bool willDecelerate);
    void scrollViewDidEndDecelerating();

protected:
    void viewDidLoad() override;
    // These replace the screen base's hooks: no page reports, no keyboard observers.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    QRect gridFrame() override;
    void willSendList(int page) override;
    QVariantMap query() const override;
    void putQueryBack(const QVariantMap &query) override;
    void firstLoad() override;
    bool pageArrived(ProductArray *page) override;
    void listCallEnded(bool success) override;
    void configureCell(CollectionCell *cell, const IndexPath &indexPath) override;
    void scrollViewDidScroll() override;

private:
    void filterChanged(const QString &key, bool isCategory);
    // Whether the bars name other filters than the last page 1 was asked with.
    bool choiceDiffersFromAsked() const;
    // Page 1 of the bars' choice, unless a page is on its way or it was asked already.
    void askChoiceUnlessAsked();
    // The platform button names the platform chosen.
    void showPlatformName();

    QString m_keyword;
    QPointer<KindView> m_kindView;
    QPointer<SideKindView> m_sideKindView;
    QPointer<SelConditionCell> m_selConditionView;
    QPointer<SearchBarButton> m_searchBarButton;
    int m_count = 0;
    bool m_isJustRunOne1 = true;
    bool m_isJustRunOne2 = true;
    QPointer<NavigationBarSlide> m_slide;
    bool m_isStopDragging = false;
    // The category and platform chosen in the bars (browse mode), sent with the next page 1.
    QString m_chosenCategoryid;
    QString m_chosenAdvuid;
    // A page 1 has been asked (until then a choice waits for the first send).
    bool m_firstAsked = false;
    // The bars are taking new lists, and choose their first entries by themselves.
    bool m_listsArriving = false;
};
