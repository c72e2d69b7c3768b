#pragma once
#include <QVariantList>

#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"

class SceneTableView;

// A paged list screen (withdrawal records, income details, share records): a list whose `page`
// sends the call for that page, pull-down to page 1 and pull-up to the next page from the first
// appearance on, and paging that moves on only with a page that arrived.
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
    void viewDidAppear(bool animated) override;
    // Sends the call for the page.
    virtual void loadPage(int page) = 0;
    // From now on every page set sends its call, the current one (1) at once.
    void bindPage(int pageSize = 20);
    // A page arrived: the total first, so the end state follows this reply.
    void showPage(const QVariantList &items, int total);
    // A page did not arrive: the page number goes back without asking again.
    void pageFailed();
    int itemCount() const;

private:
    SceneTableView *m_tableView = nullptr;
    bool m_tableInit = false;
    bool m_isFirst = true;
    bool m_restoringPage = false;
};
