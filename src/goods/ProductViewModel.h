#pragma once
#include <QJsonObject>
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "goods/AdvarrayArray.h"
#include "goods/CategoryArray.h"
#include "goods/ProductArray.h"

class GoodsAddRequest;
class GoodsAddSteps;
class ProductListRequest;
class Response;

// The view model of the catalogue screens (goods lists, goods index, goods search). The screens
// fill and send `productListRequest`; the category and platform lists are taken from the first
// successful reply of this view model's life only (and kept under global cache keys, from
// which the next screen starts), the default platform from every reply. Nothing here shows a
// failure; the spinner shows only while an add runs.
class ProductViewModel : public BaseViewModel {
    Q_OBJECT
    SF_OWNED_PROPERTY(ProductArray, productArray, setProductArray)
    SF_OWNED_PROPERTY(CategoryArray, categoryArray, setCategoryArray)
    SF_OWNED_PROPERTY(AdvarrayArray, advarrayArray, setAdvarrayArray)
    SF_OWNED_PROPERTY(Advarray, hotAdv, setHotAdv)
    SF_PROPERTY(QJsonObject, defaultcategory, setDefaultcategory)
    SF_PROPERTY(int, loadcategory, setLoadcategory)
    SF_PROPERTY(bool, search, setSearch)
public:
    explicit ProductViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    ProductListRequest *productListRequest() const { return m_productListRequest; }
    Response *productListResponse() const { return m_productListResponse; }
    GoodsAddRequest *goodsAddRequest() const { return m_goodsAddRequest; }
    Response *goodsAddResponse() const { return m_goodsAddResponse; }
    GoodsAddSteps *goodsAddSteps() const { return m_goodsAddSteps; }

    // Whether the cached lists asked for at set-up have all answered (found or not).
    bool cacheRead() const { return m_cacheRead; }

    // Applies the list call's successful reply.
    void initModelFromDictionary();

signals:
    void goodsAddFinished(const QString &itemid, bool success);
    void cacheReadFinished();

protected:
    void loadSceneModel() override;

private:
    ProductListRequest *m_productListRequest = nullptr;
    Response *m_productListResponse = nullptr;
    GoodsAddRequest *m_goodsAddRequest = nullptr;
    Response *m_goodsAddResponse = nullptr;
    GoodsAddSteps *m_goodsAddSteps = nullptr;
    bool m_replied = false;
    bool m_cacheRead = false;
};
