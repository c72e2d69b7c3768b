#pragma once
#include "framework/Model.h"
#include "goods/Banner.h"
#include "goods/CategoryArray.h"

// The catalogue index reply: its banners and its categories.
class ProductIndex : public Model {
    Q_OBJECT
    SF_LIST(Banner, bannerArray, setBannerArray)
    SF_LIST(CategoryEntry, categoryArray, setCategoryArray)
public:
    using Model::Model;
    static const QMetaObject *goodsList_class() { return &Banner::staticMetaObject; }
};
