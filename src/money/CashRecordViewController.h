/*
 * A paged list screen that supplies its own view model, header and rows, and leaves the paging to
 * its base class.
 */
#pragma once
#include "framework/PagedListViewController.h"

class CashRecordHead;
class CashRecordViewModel;

// The withdrawal applications, 20 a page, under the total withdrawn and their number.
class CashRecordViewController : public PagedListViewController {
    Q_OBJECT
public:
    explicit CashRecordViewController(QObject *parent = nullptr);

    CashRecordViewModel *model() const;
    CashRecordHead *cashRecordHead() const { return m_cashRecordHead; }

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // Same value as CashRecordCell::kHeight, so change both together; the empty row gets it too.
    qreal heightForRow(TableView *, const IndexPath &) override { return 65; }

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void loadPage(int page) override;

private:
    // Null until viewDidLoad() creates it.
    CashRecordHead *m_cashRecordHead = nullptr;
};
