#pragma once
#include <QJsonObject>
#include <QString>

#include "framework/Model.h"
#include "framework/Request.h"
#include "framework/Response.h"
#include "goods/Advarray.h"
#include "goods/AdvarrayArray.h"
#include "goods/CategoryArray.h"
#include "goods/ProductArray.h"
#include "platform/store/ObjectCache.h"

// What the catalogue and the Taobao goods view models do alike with their list calls: the
// category and platform lists of the first taken reply, the goods and the default platform of
// every reply, and one copy of the lists for the whole app in the object cache, each view
// model under its own keys. A view model `VM` has the setters of the fields named here.
struct GoodsListKeys {
    QString defaultcategory;
    QString categoryArray;
    QString advarrayArray;
    QString hotAdv;
    QString replyHotAdv; // the key of the default platform in a reply
};

namespace GoodsListLists {

// The cached lists, read at set-up. A reply that came first is not replaced by them:
// `replied` is the view model's own flag, alive as long as it.
template <class VM> void readCache(VM *vm, const GoodsListKeys &keys, const bool *replied) {
    ObjectCache *cache = ObjectCache::sharedCache();
    cache->objectForKey(keys.defaultcategory, vm, [vm](const QJsonValue &cached) {
        if (vm->loadcategory() == 0 && cached.isObject())
            vm->setDefaultcategory(cached.toObject());
    });
    cache->objectForKey(keys.categoryArray, vm, [vm](const QJsonValue &cached) {
        if (vm->loadcategory() == 0 && cached.isObject())
            vm->setCategoryArray(Model::initModelFromDictionary<CategoryArray>(cached, vm));
    });
    cache->objectForKey(keys.advarrayArray, vm, [vm](const QJsonValue &cached) {
        if (vm->loadcategory() == 0 && cached.isObject())
            vm->setAdvarrayArray(Model::initModelFromDictionary<AdvarrayArray>(cached, vm));
    });
    cache->objectForKey(keys.hotAdv, vm, [vm, replied](const QJsonValue &cached) {
        if (!*replied && cached.isObject())
            vm->setHotAdv(Model::initModelFromDictionary<Advarray>(cached, vm));
    });
}

// A successful list reply, in the order observers learn of it (after the response, which the
// caller fills first): the lists (first taken reply only, then cached and `loadcategory` 1),
// the goods, the default platform (cached only when the reply has one).
template <class VM>
void takeReply(VM *vm, const QJsonObject &reply, const GoodsListKeys &keys, bool *replied) {
    ObjectCache *cache = ObjectCache::sharedCache();
    if (vm->loadcategory() == 0) {
        vm->setDefaultcategory(reply.value("defaultcategory").toObject());
        vm->setCategoryArray(Model::initModelFromDictionary<CategoryArray>(
            QJsonObject{{"category", reply.value("category")}}, vm));
        vm->setAdvarrayArray(Model::initModelFromDictionary<AdvarrayArray>(
            QJsonObject{{"advarray", reply.value("advarray")}}, vm));
        if (reply.value("defaultcategory").isObject())
            cache->setObject(vm->defaultcategory(), keys.defaultcategory);
        cache->setObject(vm->categoryArray()->toJson(), keys.categoryArray);
        cache->setObject(vm->advarrayArray()->toJson(), keys.advarrayArray);
        vm->setLoadcategory(1);
    }
    *replied = true;
    vm->setProductArray(Model::initModelFromDictionary<ProductArray>(reply, vm));
    vm->setHotAdv(Model::initModelFromDictionary<Advarray>(reply.value(keys.replyHotAdv), vm));
    if (vm->hotAdv())
        cache->setObject(vm->hotAdv()->toJson(), keys.hotAdv);
}

} // namespace GoodsListLists
