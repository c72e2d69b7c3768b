#pragma once
#include <QList>
#include <QPointer>

#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"

class Bank;
class BankHeadView;
class BankViewModel;
class SceneTableView;

// What the card list and the card choice share: the cards with a pull-down, the empty row once a
// reply came, and a reload whenever a card is added or deleted anywhere. What a tap on a card
// does is the screen's own.
class BankListViewController : public BaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate {
    Q_OBJECT
public:
    explicit BankListViewController(QObject *parent = nullptr) : BaseViewController(parent) {
        setHidesBottomBarWhenPushed(true);
    }

    SceneTableView *tableView() const { return m_tableView; }
    BankHeadView *bankHeadView() const { return m_bankHeadView; }
    bool tableInit() const { return m_tableInit; }
    BankViewModel *bankViewModel() const;
    // The cards shown (the view model's last list).
    QList<Bank *> cards() const;

    void bankAddSuccess();
    void handlePullLoader(QObject *refreshView, int state) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    // A tap on a card.
    virtual void cardTapped(Bank *bank) = 0;

private:
    SceneTableView *m_tableView = nullptr;
    BankHeadView *m_bankHeadView = nullptr;
    bool m_tableInit = false;
};
