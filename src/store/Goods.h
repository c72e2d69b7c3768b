#pragma once
#include "framework/Model.h"

// One goods item of the user's own store. Prices and the commission are decimal texts.
class Goods : public Model {
    Q_OBJECT
    SF_FIELD(QString, itemid, setItemid)
    SF_FIELD(QString, status, setStatus)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, price, setPrice)
    SF_FIELD(QString, imageurl, setImageurl)
    SF_FIELD(QString, linkurl, setLinkurl)
    SF_FIELD(QString, imagewidth, setImagewidth)
    SF_FIELD(QString, imageheight, setImageheight)
    SF_FIELD(QString, couponprice, setCouponprice)
    SF_FIELD(QString, advdesc, setAdvdesc)
    SF_FIELD(QString, volume, setVolume)
    SF_FIELD(QString, favs, setFavs)
    SF_FIELD(QString, collects, setCollects)
    SF_FIELD(QString, comments, setComments)
    SF_FIELD(QString, promotion, setPromotion)
    SF_FIELD(bool, cashondelivery, setCashondelivery)
    SF_FIELD(bool, freightpayer, setFreightpayer)
    SF_FIELD(bool, haspromotion, setHaspromotion)
    SF_FIELD(bool, promise, setPromise)
    SF_FIELD(bool, sellpromise, setSellpromise)
    SF_FIELD(bool, recommend, setRecommend)
    SF_FIELD(QString, description, setDescription)
    SF_FIELD(QString, commission, setCommission)
public:
    using Model::Model;
};
