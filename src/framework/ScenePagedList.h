#pragma once
#include <QLabel>
#include <QPointer>
#include <QVariantList>

#include "framework/PageBinding.h"
#include "framework/Scene.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

// The paging of the list bases (SceneTableView, SceneCollectionView, SceneGridView): the rows
// and page numbers are the list's PageBinding (`pages()`), the pull controls end with every
// answer. The list never loads anything: pulls reach the screen as handlePullLoader(control,
// 0 refresh / 1 more), which calls pull(state); the binding's ask sends the call, and the
// reply comes back through pageArrived(page, items, total) or pageFailed(page).
//   list->setSceneDelegate(this); list->initPage(); list->pages()->setAsk(...);
//   list->addHeader(); list->addFooter();
class ScenePagedList {
public:
    virtual ~ScenePagedList() = default;

    // The observable field, declared by each list with SF_PROPERTY.
    virtual int pageSize() const = 0;
    virtual void setPageSize(const int &size) = 0;

    PageBinding *pages() { return &m_pages; }
    const PageBinding *pages() const { return &m_pages; }
    // Page size 10, nothing shown, nothing asked.
    void initPage();
    void addHeader();
    void addFooter();
    // A pull: 0 asks page 1 again, 1 the next page.
    void pull(int state);
    // A page's answer, which ends the controls; false when nobody waits for that page.
    bool pageArrived(int page, const QVariantList &items, int total = 0);
    bool pageFailed(int page);
    // Rows shown until the first page arrives (a stored copy, with its query); false once one has.
    bool showStored(const QVariantList &items, int total = 0, const QVariant &query = {});
    // The whole list at once (a list that is not paged).
    void showAll(const QVariantList &items, int total = 0);
    void endAllRefreshing();
    void flashMessage(const QString &text);

    // The last page that arrived (0 before the first) and the server's total of the list.
    int page() const { return m_pages.page(); }
    int total() const { return m_pages.total(); }
    SwellpullHeaderView *header() const { return m_header; }
    SwellpullFooterView *footer() const { return m_footer; }
    // The items loaded so far; absent (hasDataArray false) until the first rows arrive.
    QVariantList dataArray() const { return m_pages.rows(); }
    bool hasDataArray() const { return m_pages.hasRows(); }
    // The loaded items that are records of type T.
    template <class T> QList<T *> itemsOf() const { return m_pages.rowsOf<T>(); }
    QString cacheDataString() const { return m_cacheDataString; }
    void setCacheDataString(const QString &text) { m_cacheDataString = text; }
    QLabel *msgLabel() const { return m_msgLabel; }
    Scene *sceneDelegate() const { return m_sceneDelegate; }
    void setSceneDelegate(Scene *scene) { m_sceneDelegate = scene; }

protected:
    virtual ScrollView *pagedScrollView() = 0;

private:
    // The footer says the end when the rows hold it all (also for a footer added after them).
    void showEndInFooter();
    PageBinding m_pages;
    QPointer<SwellpullHeaderView> m_header;
    QPointer<SwellpullFooterView> m_footer;
    QString m_cacheDataString;
    QPointer<QLabel> m_msgLabel;
    QPointer<Scene> m_sceneDelegate;
};
