#pragma once

class FakeApi;

// The sample user with texts as long as real ones get: a long store name and slogan, a long
// WeChat id, a four-character holder name on cards of the banks with the longest names, and
// withdrawals to them. For looking at every screen at the narrow and wide sizes
// (`shopfront-fakeapi --sample --long-texts`, and the screen-size tests).
namespace LongSampleTexts {
constexpr const char *kShopname = "欧阳长名字的精品好货特卖小店铺";
constexpr const char *kSlogan = "好货天天有，每天都有新的惊喜等着您来发现，分享给朋友们";
constexpr const char *kWeixin = "wang_xm20261218_shopfront";
constexpr const char *kHolder = "欧阳长名字";
// Needs the sample data loaded first.
void load(FakeApi &api);
} // namespace LongSampleTexts
