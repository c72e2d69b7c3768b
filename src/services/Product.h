#pragma once
#include "framework/Model.h"

// One goods item: of the platform's catalogue, of the Taobao goods screens, of the browse record.
// `isLock` is the app's own: set while an add or collect call for the item runs; it is never
// archived, so no stored copy comes back locked.
class Product : public Model {
    Q_OBJECT
    SF_FIELD(QString, openiid, setOpeniid)
    SF_FIELD(QString, itemid, setItemid)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, price, setPrice)
    SF_FIELD(bool, added, setAdded)
    SF_FIELD(bool, collected, setCollected)
    SF_FIELD(QString, imageurl, setImageurl)
    SF_FIELD(QString, linkurl, setLinkurl)
    SF_FIELD(QString, imagewidth, setImagewidth)
    SF_FIELD(QString, imageheight, setImageheight)
    SF_FIELD(QString, couponprice, setCouponprice)
    SF_FIELD(QString, volume, setVolume)
    SF_FIELD(QString, favs, setFavs)
    SF_FIELD(QString, collects, setCollects)
    SF_FIELD(QString, comments, setComments)
    SF_FIELD(QString, promotion, setPromotion)
    SF_FIELD(QString, advdesc, setAdvdesc)
    SF_FIELD(QString, advuid, setAdvuid)
    SF_FIELD(QString, commissionrate, setCommissionrate)
    SF_FIELD(bool, cashondelivery, setCashondelivery)
    SF_FIELD(bool, freightpayer, setFreightpayer)
    SF_FIELD(bool, haspromotion, setHaspromotion)
    SF_FIELD(bool, promise, setPromise)
    SF_FIELD(bool, sellpromise, setSellpromise)
    SF_FIELD(bool, recommend, setRecommend)
    SF_FIELD(QString, commission, setCommission)
    SF_LOCAL_FIELD(bool, isLock, setIsLock)
    SF_FIELD(QString, advertisename, setAdvertisename)
public:
    using Model::Model;
};
