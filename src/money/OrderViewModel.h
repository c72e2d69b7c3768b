#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/OrderArray.h"

class OrderListRequest;
class Response;

// The orders tab's one call. loadPage sends it for every page number above 0, also a repeated
// one; `orderArray` is the last reply applied. The first page of the whole list is
// kept in the object cache under "<openid>_orderArray".
class OrderViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(OrderArray *orderArray READ orderArray NOTIFY orderArrayChanged)
public:
    explicit OrderViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    OrderListRequest *orderListRequest() const { return m_orderListRequest; }
    Response *orderListResponse() const { return m_orderListResponse; }
    OrderArray *orderArray() const { return m_orderArray; }

    // Sets the page of the call and sends it when the page is above 0.
    void loadPage(int pageindex);
    // Applies a successful reply (the response is filled already).
    void initModelFromDictionary();

signals:
    void orderArrayChanged(OrderArray *orderArray);

protected:
    void loadSceneModel() override;

private:
    OrderListRequest *m_orderListRequest = nullptr;
    Response *m_orderListResponse = nullptr;
    QPointer<OrderArray> m_orderArray;
};
