/*
 * Fills a collect call from a product and the current user's site, and notes the item as collected
 * in the session.
 */
#include "goods/taobao/ALGoodsCollectRequest.h"

#include "framework/SessionChanges.h"

#include "platform/ConsoleLog.h"

#include <QDebug>

#include "framework/Site.h"
#include "framework/UserInfo.h"
#include "services/Product.h"

void ALGoodsCollectRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/addbccollect/v1");
}

void ALGoodsCollectRequest::loadData(const Product *product) {
    // Without a product the earlier fields stay and `openiid` is not touched, so nothing is sent.
    if (!product)
        return;
    const UserInfo *user = UserInfo::sharedInstance();
    setSiteid(user && user->site() ? user->site()->siteid() : QString());
    // The server files the item under its platform's name in both fields.
    setAdvertisename(product->advdesc());
    setAdvdesc(product->advdesc());
    qCInfo(lcConsole).noquote() << "self.advertisename ===" << advertisename();
    setCommission(product->commission());
    setPicurl(product->imageurl());
    setPrice(product->price());
    setTitle(product->title());
    setItemid(product->itemid());
    // The view model copies this request as soon as `openiid` changes; a field set after this line
    // would be missing from the copy.
    setOpeniid(product->openiid());
}

Request::ChangeNote ALGoodsCollectRequest::noteOfChange() const {
    return SessionChanges::noting(SessionChanges::CollectedGoods, openiid(), true);
}
