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
    Q_PROPERTY(Advarray *hotAdv READ hotAdv NOTIFY hotAdvChanged)
    Q_PROPERTY(ProductArray *productArray READ productArray NOTIFY productArrayChanged)
    Q_PROPERTY(CategoryArray *categoryArray READ categoryArray NOTIFY categoryArrayChanged)
    Q_PROPERTY(AdvarrayArray *advarrayArray READ advarrayArray NOTIFY advarrayArrayChanged)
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

    Advarray *hotAdv() const { return m_hotAdv; }
    ProductArray *productArray() const { return m_productArray; }
    CategoryArray *categoryArray() const { return m_categoryArray; }
    AdvarrayArray *advarrayArray() const { return m_advarrayArray; }
    void setHotAdv(Advarray *value);
    void setProductArray(ProductArray *value);
    void setCategoryArray(CategoryArray *value);
    void setAdvarrayArray(AdvarrayArray *value);

    // Takes the list call's successful reply.
    void initModelFromDictionary();

signals:
    void hotAdvChanged(Advarray *value);
    void productArrayChanged(ProductArray *value);
    void categoryArrayChanged(CategoryArray *value);
    void advarrayArrayChanged(AdvarrayArray *value);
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
    QPointer<Advarray> m_hotAdv;
    QPointer<ProductArray> m_productArray;
    QPointer<CategoryArray> m_categoryArray;
    QPointer<AdvarrayArray> m_advarrayArray;
    QVariant m_arrivedPage;       // the page of the last reply taken; none before
    bool m_restoringPage = false; // putting the page back sends nothing
    bool m_replied = false;
};
