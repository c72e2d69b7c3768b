#pragma once
#include <QVariantList>

#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"

class SceneTableView;

// A paged list screen (withdrawal records, income details, share records): the list's page
// binding asks each page through loadPage, pull-down to page 1 and pull-up to the next page
// from the first appearance on.
class PagedListViewController : public BaseViewController,
                                public TableViewDataSource,
                                public TableViewDelegate {
    Q_OBJECT
public:
    explicit PagedListViewController(QObject *parent = nullptr);

    SceneTableView *tableView() const { return m_tableView; }
    bool tableInit() const { return m_tableInit; }
    void handlePullLoader(QObject *refreshView, int state) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Sends the call for the page.
    virtual void loadPage(int page) = 0;
    // From now on pages are asked through loadPage, page 1 at once.
    void bindPage(int pageSize = 20);
    // The answer for `page` (the page its call was sent for); a page nobody waits for any
    // more is dropped.
    void showPage(int page, const QVariantList &items, int total);
    void pageFailed(int page);
    int itemCount() const;

private:
    SceneTableView *m_tableView = nullptr;
    bool m_tableInit = false;
    bool m_isFirst = true;
    // The session's moment when page 1 was last asked.
    qint64 m_askedAt = 0;
};
