#pragma once
#include <QList>
#include <QPointer>
#include <QRect>

#include "framework/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "services/CashStateCheck.h"
#include "widgets/SwellpullHeaderView.h"

class Bank;
class BankEditViewModel;
class BankViewModel;

class IncomeHead;
class IncomeViewModel;
class SwellpullHeaderView;

// Tab 3: the balance counted up, the total commission and the bound cards, each with a delete
// button behind a confirmation. Cards and withdrawal need an authenticated identity.
class IncomeViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 65;
    static constexpr int kDeleteAlertTag = 5101;

    explicit IncomeViewController(QObject *parent = nullptr);

    TableView *tbv() const { return m_tbv; }
    IncomeHead *incomeHead() const { return m_incomeHead; }
    IncomeViewModel *incomeViewModel() const;
    BankViewModel *bankViewModel() const { return m_bankViewModel; }
    BankEditViewModel *bankEditViewModel() const { return m_bankEditViewModel; }
    SwellpullHeaderView *pullHeader() const { return m_pullHeader; }
    // Copies of the cards shown, in reply order.
    QList<Bank *> cards() const { return m_cards; }

    // The tab frame calls it after a sign-in.
    Q_INVOKABLE void loginSuccess();
    // After a sign-out: no figure or card of the signed-out account stays.
    Q_INVOKABLE void logoutSuccess();
    void bankAddSuccess();
    void bankCardClick();
    void bankCardAddClick();
    void cashClick();
    // Asks the server whether a withdrawal can start, one check at a time; opens the withdrawal
    // (pending or with the balance) or, without a card, the add-card screen.
    void checkCashState();
    bool checkingCash() const;
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;
    void incomeDetailClick();
    // A card row's delete button, its tag the row index.
    void delClick(int tag);
    void handlePullLoader(QObject *refreshView, int state) override;
    void alertView(AlertView *alertView, int buttonIndex) override;
    // False (after the alert and the way to authentication) while the signed-in user has no
    // authenticated name.
    bool passesIdentityTest();

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    bool shouldHighlightRow(TableView *, const IndexPath &) override { return false; }

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void sendIncome();
    void sendCards();
    void showCards();
    void addHeader();
    void signOutOnCode(const QVariant &code);
    void clearAccount();
    void cashStateChecked(CashStateCheck::Outcome outcome, const QString &balance);

    TableView *m_tbv = nullptr;
    IncomeHead *m_incomeHead = nullptr;
    BankViewModel *m_bankViewModel = nullptr;
    BankEditViewModel *m_bankEditViewModel = nullptr;
    QPointer<SwellpullHeaderView> m_pullHeader;
    QList<Bank *> m_cards;
    QRect m_bounds;
    bool m_isFirst = false;
    bool m_pullRunning = false;
    QString m_deleteBankid;
    CashStateCheck *m_cashCheck = nullptr;
};
