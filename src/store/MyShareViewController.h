#pragma once
#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"

class MyShareHeadView;
class MyShareViewModel;
class SceneTableView;

// The user's share records, 20 a page, newest first, under the channel filter; pull-down for
// page 1, pull-up for the next. Without any record, one row leads to the store tab.
class MyShareViewController : public BaseViewController,
                              public TableViewDataSource,
                              public TableViewDelegate {
    Q_OBJECT
public:
    explicit MyShareViewController(QObject *parent = nullptr);

    MyShareViewModel *model() const;
    SceneTableView *tableView() const { return m_tableView; }
    MyShareHeadView *myShareHeadView() const { return m_myShareHeadView; }
    bool tableInit() const { return m_tableInit; }

    void btnClick();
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
    SceneTableView *m_tableView = nullptr;
    MyShareHeadView *m_myShareHeadView = nullptr;
    bool m_tableInit = false;
    bool m_isFirst = true;
    bool m_restoringPage = false;
};
