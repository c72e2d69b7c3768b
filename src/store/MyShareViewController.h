#pragma once
#include "framework/PagedListViewController.h"

class MyShareHeadView;
class MyShareViewModel;

// The user's share records, 20 a page, newest first, under the channel filter; pull-down for
// page 1, pull-up for the next. Without any record, one row leads to the store tab.
class MyShareViewController : public PagedListViewController {
    Q_OBJECT
public:
    explicit MyShareViewController(QObject *parent = nullptr);

    MyShareViewModel *model() const;
    MyShareHeadView *myShareHeadView() const { return m_myShareHeadView; }

    void btnClick();

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void loadPage(int page) override;

private:
    MyShareHeadView *m_myShareHeadView = nullptr;
};
