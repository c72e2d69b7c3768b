#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "goods/ProductArray.h"

class ALCollectListRequest;
class ALDelCollectRequest;
class ALGoodsCollectRequest;
class ItemActions;
class Response;

// The favourites screen's data: the server list of collected Taobao goods (the screen sends
// it) and the collect and cancel calls. Setting a non-empty `openiid` on either call sends a
// call for that item, its own transfer, so that one item's call never aborts another's; each
// outcome is published with its `openiid`. While an item's collect (or cancel) runs, another for
// the same item sends nothing. Nothing here shows a failure.
class ALCollectListViewModel : public BaseViewModel {
    Q_OBJECT
    SF_OWNED_PROPERTY(ProductArray, productArray, setProductArray)
public:
    explicit ALCollectListViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    ALCollectListRequest *alCollectListRequest() const { return m_alCollectListRequest; }
    Response *alCollectListResponse() const { return m_alCollectListResponse; }
    ALGoodsCollectRequest *alGoodsCollectRequest() const { return m_alGoodsCollectRequest; }
    Response *alGoodsCollectResponse() const { return m_alGoodsCollectResponse; }
    ALDelCollectRequest *alDelCollectRequest() const { return m_alDelCollectRequest; }
    Response *alDelCollectResponse() const { return m_alDelCollectResponse; }

    ItemActions *collectActions() const { return m_collects; }
    ItemActions *delCollectActions() const { return m_cancels; }

signals:
    void collectFinished(const QString &openiid, bool success);
    void delCollectFinished(const QString &openiid, bool success);

protected:
    void loadSceneModel() override;

private:
    void spinnerFollows(ItemActions *actions);

    ALCollectListRequest *m_alCollectListRequest = nullptr;
    Response *m_alCollectListResponse = nullptr;
    ALGoodsCollectRequest *m_alGoodsCollectRequest = nullptr;
    Response *m_alGoodsCollectResponse = nullptr;
    ALDelCollectRequest *m_alDelCollectRequest = nullptr;
    Response *m_alDelCollectResponse = nullptr;
    ItemActions *m_collects = nullptr;
    ItemActions *m_cancels = nullptr;
};
