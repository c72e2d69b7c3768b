#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "goods/BannerArray.h"
#include "goods/ItemArray.h"
#include "goods/ProductArray.h"
#include "goods/ZhuanquArray.h"

class GoodsAddRequest;
class GoodsAddSteps;
class IndexRequest;
class MoreItemRequest;
class Response;

// The home tab's data: the home call (banners, zones, first goods), the recommended-goods
// pages and the add-to-store call. Banners and zones are kept per user in the object cache, so
// the next start shows them before the server answers; a reply always wins over a cached copy
// that comes back after it. Every assignment of the four lists is a new object and is reported,
// also when it equals the last one.
class IndexViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(BannerArray *bannerArray READ bannerArray NOTIFY bannerArrayChanged)
    Q_PROPERTY(ZhuanquArray *zhuanquArray READ zhuanquArray NOTIFY zhuanquArrayChanged)
    Q_PROPERTY(ItemArray *itemArray READ itemArray NOTIFY itemArrayChanged)
    Q_PROPERTY(ProductArray *moreItemArray READ moreItemArray NOTIFY moreItemArrayChanged)
public:
    explicit IndexViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    IndexRequest *indexRequest() const { return m_indexRequest; }
    Response *indexResponse() const { return m_indexResponse; }
    MoreItemRequest *moreItemRequest() const { return m_moreItemRequest; }
    Response *moreItemResponse() const { return m_moreItemResponse; }
    GoodsAddRequest *goodsAddRequest() const { return m_goodsAddRequest; }
    Response *goodsAddResponse() const { return m_goodsAddResponse; }
    GoodsAddSteps *goodsAddSteps() const { return m_goodsAddSteps; }

    BannerArray *bannerArray() const { return m_bannerArray; }
    ZhuanquArray *zhuanquArray() const { return m_zhuanquArray; }
    ItemArray *itemArray() const { return m_itemArray; }
    ProductArray *moreItemArray() const { return m_moreItemArray; }
    // The page that `moreItemArray` is (0 before any page arrived).
    int moreItemPage() const { return m_moreItemPage; }

    // The outcome of a page call still on its way is dropped (a refresh started a new grid);
    // the next page sent is taken again.
    void dropPendingPage();

    void setBannerArray(BannerArray *value);
    void setZhuanquArray(ZhuanquArray *value);
    void setItemArray(ItemArray *value);
    void setMoreItemArray(ProductArray *value);

signals:
    void bannerArrayChanged(BannerArray *value);
    void zhuanquArrayChanged(ZhuanquArray *value);
    void itemArrayChanged(ItemArray *value);
    void moreItemArrayChanged(ProductArray *value);
    // An add ended: the item it was for and whether it succeeded.
    void goodsAddFinished(const QString &itemid, bool success);

protected:
    void loadSceneModel() override;

private:
    void applyIndexReply();

    IndexRequest *m_indexRequest = nullptr;
    Response *m_indexResponse = nullptr;
    MoreItemRequest *m_moreItemRequest = nullptr;
    Response *m_moreItemResponse = nullptr;
    GoodsAddRequest *m_goodsAddRequest = nullptr;
    Response *m_goodsAddResponse = nullptr;
    GoodsAddSteps *m_goodsAddSteps = nullptr;

    QPointer<BannerArray> m_bannerArray;
    QPointer<ZhuanquArray> m_zhuanquArray;
    QPointer<ItemArray> m_itemArray;
    QPointer<ProductArray> m_moreItemArray;
    bool m_replied = false;
    int m_sentPage = 0;
    int m_moreItemPage = 0;
    bool m_dropPage = false;
};
