#pragma once
#include <functional>

#include "framework/BaseViewModel.h"

class GoodsArray;
class GoodsListRequest;
class ItemActions;
class Request;
class Response;

// The goods of the signed-in user's store: the list call (sent by every loadPage above 0 while
// someone is signed in) and the deletes. The first page of a list
// without keyword is kept under "<openid>_goodsArray", with the sort it was asked with. A failed list call
// shows nothing; a failed delete shows its message.
class KestrelhubViewModel : public BaseViewModel {
    Q_OBJECT
    SF_PROPERTY(GoodsArray *, goodsArray, setGoodsArray)
public:
    explicit KestrelhubViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    GoodsListRequest *goodsListRequest() const { return m_goodsListRequest; }
    Response *goodsListResponse() const { return m_goodsListResponse; }
    Response *goodsDelResponse() const { return m_goodsDelResponse; }
    ItemActions *deletes() const { return m_deletes; }

    // Sets the list call's page and sends it for a page above 0 while someone is signed in.
    void loadPage(const QVariant &pageindex);
    // Applies a successful list reply (the response is filled already).
    void initModelFromDictionary();
    // Sends the delete of one goods item; false (nothing sent) for a blank id or while that
    // item's delete still runs.
    bool deleteGoods(const QString &itemid);
    // The stored first page of the signed-in user, if any (null otherwise), and the sort it was
    // asked with (null when it was stored without one), on the main thread.
    void cachedGoodsArray(QObject *context, std::function<void(GoodsArray *, const QString &sortfield)> done);
    // The goods the store holds, whatever a search leaves on screen: the total of the last page
    // without keyword (a stored one until a live one comes), with the adds and deletes since;
    // -1 while unknown.
    int storeGoodsCount() const { return m_storeGoodsCount; }
    void countStoreGoods(GoodsArray *pageWithoutKeyword);
    void goodsAdded();
    void forgetStoreGoodsCount() { m_storeGoodsCount = -1; }

signals:
    void goodsDeleted(const QString &itemid);

protected:
    void loadSceneModel() override;

private:
    GoodsListRequest *m_goodsListRequest = nullptr;
    Response *m_goodsListResponse = nullptr;
    Response *m_goodsDelResponse = nullptr;
    ItemActions *m_deletes = nullptr;
    int m_storeGoodsCount = -1;
};
