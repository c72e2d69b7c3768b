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
    Q_PROPERTY(ProductArray *productArray READ productArray NOTIFY productArrayChanged)
    Q_PROPERTY(CategoryArray *categoryArray READ categoryArray NOTIFY categoryArrayChanged)
    Q_PROPERTY(AdvarrayArray *advarrayArray READ advarrayArray NOTIFY advarrayArrayChanged)
    Q_PROPERTY(Advarray *hotAdv READ hotAdv NOTIFY hotAdvChanged)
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

    ProductArray *productArray() const { return m_productArray; }
    CategoryArray *categoryArray() const { return m_categoryArray; }
    AdvarrayArray *advarrayArray() const { return m_advarrayArray; }
    Advarray *hotAdv() const { return m_hotAdv; }
    void setProductArray(ProductArray *value);
    void setCategoryArray(CategoryArray *value);
    void setAdvarrayArray(AdvarrayArray *value);
    void setHotAdv(Advarray *value);

    // Whether the cached lists asked for at set-up have all answered (found or not).
    bool cacheRead() const { return m_cacheRead; }

    // Applies the list call's successful reply.
    void initModelFromDictionary();

signals:
    void productArrayChanged(ProductArray *value);
    void categoryArrayChanged(CategoryArray *value);
    void advarrayArrayChanged(AdvarrayArray *value);
    void hotAdvChanged(Advarray *value);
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
    QPointer<ProductArray> m_productArray;
    QPointer<CategoryArray> m_categoryArray;
    QPointer<AdvarrayArray> m_advarrayArray;
    QPointer<Advarray> m_hotAdv;
    bool m_replied = false;
    bool m_cacheRead = false;
};
