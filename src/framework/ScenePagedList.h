#pragma once
#include <QLabel>
#include <QPointer>
#include <QVariantList>

#include "framework/Scene.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

// The paging of the list bases (SceneTableView, SceneCollectionView, SceneGridView). The list
// never loads anything: pulls reach the screen as handlePullLoader(control, 0 refresh / 1 more);
// the screen sets `page` (1, or one more), sends its request bound to `page` and `pageSize`, and
// with the reply sets `total` and calls successWithNewArray(items) — or pageFailed() when the
// call failed, which puts `page` back to the last page that arrived and ends both controls.
//   list->setSceneDelegate(this); list->initPage(); list->addHeader(); list->addFooter();
class ScenePagedList {
public:
    virtual ~ScenePagedList() = default;

    // The observable fields, declared by each list with SF_PROPERTY.
    virtual int page() const = 0;
    virtual void setPage(const int &page) = 0;
    virtual int pageSize() const = 0;
    virtual void setPageSize(const int &size) = 0;
    virtual int total() const = 0;
    virtual void setTotal(const int &total) = 0;

    void initPage();
    void addHeader();
    void addFooter();
    void successWithNewArray(const QVariantList &items);
    void pageFailed();
    void endAllRefreshing();
    void flashMessage(const QString &text);

    SwellpullHeaderView *header() const { return m_header; }
    SwellpullFooterView *footer() const { return m_footer; }
    // The items loaded so far; absent (hasDataArray false) until the first page 1 arrives.
    QVariantList dataArray() const { return m_dataArray; }
    bool hasDataArray() const { return m_hasDataArray; }
    // The loaded items that are records of type T.
    template <class T> QList<T *> itemsOf() const {
        QList<T *> items;
        for (const QVariant &item : m_dataArray)
            if (T *record = qobject_cast<T *>(item.value<QObject *>()))
                items << record;
        return items;
    }
    QString cacheDataString() const { return m_cacheDataString; }
    void setCacheDataString(const QString &text) { m_cacheDataString = text; }
    QLabel *msgLabel() const { return m_msgLabel; }
    Scene *sceneDelegate() const { return m_sceneDelegate; }
    void setSceneDelegate(Scene *scene) { m_sceneDelegate = scene; }

protected:
    virtual ScrollView *pagedScrollView() = 0;

private:
    QPointer<SwellpullHeaderView> m_header;
    QPointer<SwellpullFooterView> m_footer;
    QVariantList m_dataArray;
    bool m_hasDataArray = false;
    int m_loadedPage = 0;
    QString m_cacheDataString;
    QPointer<QLabel> m_msgLabel;
    QPointer<Scene> m_sceneDelegate;
};
