#pragma once
#include <QJsonObject>
#include <QPointer>
#include <QVariant>

#include "framework/BaseViewModel.h"
#include "goods/AdvarrayArray.h"
#include "goods/CategoryArray.h"
#include "goods/ProductArray.h"

class ALGoodsCollectRequest;
class ALProductListRequest;
class ItemActions;
class Response;

// The view model of the Taobao goods list and search screens. Setting the list call's
// `pageindex` to a page above 0 sends it (an equal page too), except in search mode while the
// call has no keyword; the call asks for the category and platform lists until a reply has
// brought them once. A failed page puts `pageindex` back to the last page that arrived without
// sending; the screens show the failure. Setting the collect call's `openiid` to a non-empty
// text collects that item, each item its own transfer; every outcome names its item.
class ALProductViewModel : public BaseViewModel {
    Q_OBJECT
    SF_PROPERTY(bool, search, setSearch)
    SF_OWNED_PROPERTY(Advarray, hotAdv, setHotAdv)
    SF_OWNED_PROPERTY(ProductArray, productArray, setProductArray)
    SF_OWNED_PROPERTY(CategoryArray, categoryArray, setCategoryArray)
    SF_OWNED_PROPERTY(AdvarrayArray, advarrayArray, setAdvarrayArray)
    SF_PROPERTY(QJsonObject, defaultcategory, setDefaultcategory)
    SF_PROPERTY(int, loadcategory, setLoadcategory)
public:
    explicit ALProductViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    ALProductListRequest *alProductListRequest() const { return m_alProductListRequest; }
    Response *productListResponse() const { return m_productListResponse; }
    ALGoodsCollectRequest *alGoodsCollectRequest() const { return m_alGoodsCollectRequest; }
    Response *alGoodsCollectResponse() const { return m_alGoodsCollectResponse; }
    // The collect calls that run, by `openiid`.
    ItemActions *collectActions() const { return m_collects; }

    // Takes the list call's successful reply.
    void initModelFromDictionary();
    // Whether the cached lists asked for at set-up have all answered (found or not).
    bool cacheRead() const { return m_cacheRead; }

signals:
    void cacheReadFinished();
    // The outcome of one collect call, with the item it was sent for.
    void collectFinished(const QString &openiid, const QString &itemid, bool success);

protected:
    void loadSceneModel() override;

private:
    void pageChanged(const QVariant &page);
    void listStateChanged();

    ALProductListRequest *m_alProductListRequest = nullptr;
    Response *m_productListResponse = nullptr;
    ALGoodsCollectRequest *m_alGoodsCollectRequest = nullptr;
    Response *m_alGoodsCollectResponse = nullptr;
    ItemActions *m_collects = nullptr;
    QVariant m_arrivedPage;       // the page of the last reply taken; none before
    bool m_restoringPage = false; // putting the page back sends nothing
    bool m_replied = false;
    bool m_cacheRead = false;
};
