#pragma once
#include "framework/PagedListViewController.h"

class IncomeDetailView;
class IncomeDetailViewModel;

// The income entries, 20 a page, under the total income; without any, a way to share the store.
class IncomeDetailViewController : public PagedListViewController {
    Q_OBJECT
public:
    explicit IncomeDetailViewController(QObject *parent = nullptr);

    IncomeDetailViewModel *model() const;
    IncomeDetailView *incomeDetailView() const { return m_incomeDetailView; }
    void btnClick();

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void loadPage(int page) override;

private:
    IncomeDetailView *m_incomeDetailView = nullptr;
};
