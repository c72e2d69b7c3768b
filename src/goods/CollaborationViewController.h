#pragma once
#include "framework/BaseViewController.h"
#include "framework/SceneTableView.h"

class Collaboration;
class CollaborationViewModel;

// The partner merchants, one name per row under a fixed header; the whole list comes in one
// call, again on each pull-down (no pull-up). A row opens the merchant's terms.
class CollaborationViewController : public BaseViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate {
    Q_OBJECT
public:
    explicit CollaborationViewController(QObject *parent = nullptr) : BaseViewController(parent) {}

    SceneTableView *tableView() const { return m_tableView; }
    bool tableInit() const { return m_tableInit; }
    CollaborationViewModel *collaborationViewModel() const;
    // The merchants shown, in order.
    QList<Collaboration *> collaborations() const;

    void handlePullLoader(QObject *refreshView, int state) override;
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    bool shouldHighlightRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    SceneTableView *m_tableView = nullptr;
    bool m_tableInit = false;
    bool m_firstAppearance = false;
};
