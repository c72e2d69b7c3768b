#pragma once
#include <QJsonValue>
#include <QList>
#include <QPointer>

#include "framework/BaseViewController.h"
#include "framework/SceneTableView.h"

class Order;
class OrderArray;
class OrderHeadView;
class OrderViewModel;

// Tab 2 "订单明细": the signed-in user's commission orders, 20 a page, with pull-down refresh,
// pull-up paging and the header's confirm-status filter. The list's page is bound to the call's
// page number, so every setting of `page` sends. Shown again, it asks page 1 and puts it over
// the rows in place (and the pages below when orders left the list or joined it there). A "baichuan" order
// opens its Taobao item page.
class OrderViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kEmptyRowHeight = 133;

    explicit OrderViewController(QObject *parent = nullptr) : BaseViewController(parent) {}

    OrderViewModel *orderViewModel() const;
    SceneTableView *tableView() const { return m_tableView; }
    OrderHeadView *orderHeadView() const { return m_orderHeadView; }
    bool tableInit() const { return m_tableInit; }
    // The orders shown, in order.
    QList<Order *> orders() const;

    // After a sign-in: the previous user's orders leave at once, then page 1 is asked for.
    Q_INVOKABLE void loginSuccess();
    // After a sign-out: no row or amount of the signed-out account stays.
    Q_INVOKABLE void logoutSuccess();
    // The tab's new-orders badge was tapped away: the list, at its top, asks page 1 and puts it
    // over the rows (nothing more while one is on its way).
    Q_INVOKABLE void showNewOrders();
    // The object cache's answer for the first page, read once at load.
    void cachedOrdersArrived(const QJsonValue &cached);
    void handlePullLoader(QObject *refreshView, int state) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    // An order in view and its top below the view's top, to find it there again.
    struct PlaceOfRow {
        QString key;
        qreal offset = 0;
    };
    QList<PlaceOfRow> placeInView() const;
    void keepPlace(const QList<PlaceOfRow> &place);
    void showOrders(const OrderArray *orders, bool live);
    void setAmounts(const QString &yestodaycom, const QString &totalcom2);
    void clearRows();
    void clearAccount();

    SceneTableView *m_tableView = nullptr;
    OrderHeadView *m_orderHeadView = nullptr;
    bool m_tableInit = false;
    bool m_firstAppearance = true;
    bool m_hasAppeared = false;
    // The cached first page is wanted only until a live reply or a new sign-in.
    bool m_cacheWanted = true;
    // The orders in view when the tab was shown again, until its page 1 arrives.
    QList<PlaceOfRow> m_placeInView;
};
