#pragma once
#include "framework/Model.h"
#include "goods/Banner.h"

// The banners of a home reply.
class BannerArray : public Model {
    Q_OBJECT
    SF_LIST(Banner, bannerArray, setBannerArray)
public:
    using Model::Model;
};
