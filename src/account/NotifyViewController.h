#pragma once
#include <QList>
#include <QPointer>

#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

class Notify;
class NotifyListViewModel;
class PageBinding;

// The platform's announcements, 20 a page, with pull-down refresh and pull-up loading; a row
// opens its notice's page titled "系统公告". The screen keeps its own table and pull controls;
// the paging is the framework's page binding.
class NotifyViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit NotifyViewController(QObject *parent = nullptr) : BaseViewController(parent) {}

    TableView *tbv() const { return m_tbv; }
    // The notices shown, in order (copies owned by the screen).
    QList<Notify *> mArrData() const;
    PageBinding *pages() const { return m_pages; }
    int refreshState() const { return m_refreshState; }
    SwellpullBaseView *refreshView1() const { return m_refreshView1; }
    SwellpullBaseView *refreshView2() const { return m_refreshView2; }
    SwellpullHeaderView *header() const { return m_header; }
    SwellpullFooterView *footer() const { return m_footer; }
    bool isFirst() const { return m_isFirst; }
    NotifyListViewModel *notifyViewModel() const;

    void addHeader();
    void addFooter();
    void handlePullLoader(QObject *refreshView, int state) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void showPage();

    TableView *m_tbv = nullptr;
    PageBinding *m_pages = nullptr;
    int m_refreshState = 0;
    QPointer<SwellpullBaseView> m_refreshView1;
    QPointer<SwellpullBaseView> m_refreshView2;
    QPointer<SwellpullHeaderView> m_header;
    QPointer<SwellpullFooterView> m_footer;
    bool m_isFirst = false;
};
