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
    SF_OWNED_PROPERTY(BannerArray, bannerArray, setBannerArray)
    SF_OWNED_PROPERTY(ZhuanquArray, zhuanquArray, setZhuanquArray)
    SF_OWNED_PROPERTY(ItemArray, itemArray, setItemArray)
    SF_OWNED_PROPERTY(ProductArray, moreItemArray, setMoreItemArray)
public:
    explicit IndexViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    IndexRequest *indexRequest() const { return m_indexRequest; }
    Response *indexResponse() const { return m_indexResponse; }
    MoreItemRequest *moreItemRequest() const { return m_moreItemRequest; }
    Response *moreItemResponse() const { return m_moreItemResponse; }
    GoodsAddRequest *goodsAddRequest() const { return m_goodsAddRequest; }
    Response *goodsAddResponse() const { return m_goodsAddResponse; }
    GoodsAddSteps *goodsAddSteps() const { return m_goodsAddSteps; }

    // Sets the recommended-goods call's page and sends it for a page above 0.
    void loadMoreItemPage(const QVariant &pageindex);
    // The page that `moreItemArray` is (0 before any page arrived).
    int moreItemPage() const { return m_moreItemPage; }

signals:
    // An add ended: the item it was for and whether it succeeded.
    void goodsAddFinished(const QString &itemid, bool success);

protected:
    void loadSceneModel() override;

private:
    void applyIndexReply(const QJsonObject &reply);

    IndexRequest *m_indexRequest = nullptr;
    Response *m_indexResponse = nullptr;
    MoreItemRequest *m_moreItemRequest = nullptr;
    Response *m_moreItemResponse = nullptr;
    GoodsAddRequest *m_goodsAddRequest = nullptr;
    Response *m_goodsAddResponse = nullptr;
    GoodsAddSteps *m_goodsAddSteps = nullptr;

    bool m_replied = false;
    int m_sentPage = 0;
    int m_moreItemPage = 0;
};
