/*
 * Builds a whole catalogue by arithmetic and serves it as filtered, sorted and paged lists,
 * together with the pictures and pages that its links name. The catalogue is a child of the api,
 * made on first use, and its shape depends on whether sample mode is on at that moment. A list
 * call goes through the sign-in check, pageOf, query, slice and asSeen, which marks the goods this
 * user has added or collected. Those marks are kept per openid and written into copies, so the
 * shared records stay neutral.
 */
#include "fakeapi/routes/GoodsRoutes.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>

#include "fakeapi/FakeApi.h"
#include "fakeapi/PngBytes.h"

namespace {
// The category at index c has the id c + 1, and goods take their id and name from the same index,
// so the order matters.
const char *const kCategoryNames[12] = {"女装", "男装", "母婴", "美妆", "数码", "家居",
                                        "食品", "鞋包", "运动", "配饰", "家电", "图书"};
// Runs parallel to the names below: one index picks both.
const char *const kPlatformIds[4] = {"tmall", "jd", "vip", "mogu"};
const char *const kPlatformNames[4] = {"天猫", "京东", "唯品会", "蘑菇街"};
const char *const kGoodsWords[8] = {"精选", "新款", "热卖", "限时", "爆款", "舒适", "简约", "经典"};

// Cents as decimal text with two places: 5990 -> "59.90".
QString money(int cents) {
    // The remainder is padded to two digits, so 905 gives "9.05" and not "9.5". It expects an
    // amount of 0 or more.
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
}
// The reverse of money: "59.9" is 59 * 100 plus "9" padded to "90", so 5990. Text without a dot
// counts as whole units, digits after the second place are dropped, and a missing value gives 0.
int cents(const QJsonValue &text) {
    const QString s = text.toString();
    const qsizetype dot = s.indexOf('.');
    if (dot < 0)
        return s.toInt() * 100;
    return s.left(dot).toInt() * 100 + s.mid(dot + 1, 2).leftJustified(2, '0').toInt();
}

// A plain picture in one of a few colours (no text, so no window system is needed).
QByteArray picturePng(int n, int width, int height) {
    static const QColor colours[] = {{255, 136, 102}, {102, 170, 255}, {120, 200, 140},
                                     {240, 190, 80},  {190, 130, 220}, {90, 200, 200}};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colours[n % 6]);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    // The radius is a quarter of the shorter side, in whole pixels: 40 for a 160 square, 37 for a
    // 320 by 150 banner.
    p.drawEllipse(QPoint(width / 2, height / 2), std::min(width, height) / 4, std::min(width, height) / 4);
    // Ends the painting before the image is encoded.
    p.end();
    return pngBytes(image);
}

// Both texts are escaped, so markup in them shows as plain characters. Passing them to one arg
// call fills the places in a single pass, so a "%2" inside the title is not taken for a place.
FakeReply htmlPage(const QString &title, const QString &body) {
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "</head><body><h3>%1</h3><p>%2</p></body></html>")
                             .arg(title.toHtmlEscaped(), body.toHtmlEscaped());
    return FakeReply::raw(page.toUtf8(), 200, "text/html; charset=utf-8");
}

// Page `pageindex` (1 when not sent) of `pagesize` (20 when not sent); nullopt for a bad page.
std::optional<QPair<int, int>> pageOf(const FakeRequest &r) {
    const int size = r.has("pagesize") ? r.field("pagesize").toInt() : 20;
    const int index = r.has("pageindex") ? r.field("pageindex").toInt() : 1;
    // A field that was sent but is not a number reads as 0, so it is refused here instead of
    // falling back to the default.
    if (size < 1 || index < 1)
        return std::nullopt;
    return QPair<int, int>(index, size);
}

// `index` counts from 1: page 4 of size 20 holds the entries 60 to 79. A last page may be short
// and a page past the end is empty. The casts keep the products from being worked out in int.
QJsonArray slice(const QList<QJsonObject> &all, int index, int size) {
    QJsonArray data;
    for (qsizetype i = qsizetype(index - 1) * size; i < all.size() && i < qsizetype(index) * size; ++i)
        data.append(all.at(i));
    return data;
}

QJsonArray toArray(const QList<QJsonObject> &list) {
    QJsonArray array;
    for (const QJsonObject &o : list)
        array.append(o);
    return array;
}

// Filters by `categoryid` (`allCategory`, when there is one, means every category), `advuid`
// and `keyword` and sorts by `sortfield`.
QList<QJsonObject> query(QList<QJsonObject> list, const FakeRequest &r, const QString &allCategory = {}) {
    // `list` is a copy, so the erasing and sorting below leave the catalogue as it was.
    QString categoryid = r.field("categoryid");
    // No item carries the id that stands for every category, so filtering by it would find
    // nothing; clearing it turns the filter off.
    if (!allCategory.isEmpty() && categoryid == allCategory)
        categoryid.clear();
    const QString advuid = r.field("advuid");
    const QString keyword = r.field("keyword").trimmed();
    // An item must pass all three filters, and an empty one lets everything through. The keyword
    // may stand anywhere in the title, with case counting.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const QJsonObject &g) {
                           return (!categoryid.isEmpty() && g.value("categoryid").toString() != categoryid) ||
                                  (!advuid.isEmpty() && g.value("advuid").toString() != advuid) ||
                                  (!keyword.isEmpty() && !g.value("title").toString().contains(keyword));
                       }),
        list.end());
    const QString sort = r.field("sortfield");
    // The sort is stable, so items with equal keys keep the order they had. Descending swaps the
    // two sides of the comparison instead of reversing the result, which would turn ties around.
    auto by = [&](auto key, bool descending) {
        std::stable_sort(list.begin(), list.end(), [&](const QJsonObject &a, const QJsonObject &b) {
            return descending ? key(b) < key(a) : key(a) < key(b);
        });
    };
    // Sorts by the coupon price where there is one. Item 5 has "0.00" there, so its full price of
    // "46.75" counts.
    auto shown = [](const QJsonObject &g) {
        const int coupon = cents(g.value("couponprice"));
        return coupon > 0 ? coupon : cents(g.value("price"));
    };
    // Volume is kept as text and has to become a number first, or "900" would sort above "4000".
    // The commission rates pass through cents, whose scale does not matter as long as one list
    // uses one notation.
    if (sort == "new")
        by([](const QJsonObject &g) { return g.value("created").toInt(); }, true);
    else if (sort == "priceasc")
        by(shown, false);
    else if (sort == "pricedesc")
        by(shown, true);
    else if (sort == "volume")
        by([](const QJsonObject &g) { return g.value("volume").toString().toInt(); }, true);
    else if (sort == "commrate")
        by([](const QJsonObject &g) { return cents(g.value("commissionrate")); }, true);
    // Any other sortfield, the empty one included, leaves the order of the list that came in.
    return list;
}
} // namespace

// The first call builds the catalogue and so fixes its sample or test shape; sample mode has to be
// set before then. For this reason the handlers call this when they run, and installGoodsRoutes
// does not call it while registering.
FakeCatalogue *FakeCatalogue::of(FakeApi &api) {
    if (auto *catalogue = api.findChild<FakeCatalogue *>(QString(), Qt::FindDirectChildrenOnly))
        return catalogue;
    return new FakeCatalogue(api);
}

// Passing the api as parent is what lets of() find this object again, and it ties the two
// lifetimes together.
FakeCatalogue::FakeCatalogue(FakeApi &api) : QObject(&api) {
    // The host is read once, so the picture and page links in all the records keep the value it
    // has now.
    const QString base = QStringLiteral("http://%1").arg(api.host());
    // Ids run from 1 to 12, the first three categories are hot, and the pictures repeat after six.
    for (int c = 0; c < 12; ++c)
        categories << QJsonObject{{"id", QString::number(c + 1)},
                                  {"name", QString::fromUtf8(kCategoryNames[c])},
                                  {"imgsrc", QStringLiteral("%1/goods/pic/%2.png").arg(base).arg(c % 6)},
                                  {"hot", c < 3}};
    // The demo offers three merchants; the tests know all four.
    const int platformCount = api.sampleMode() ? 3 : 4;
    // With three platforms "mogu" is left out, and the goods below are shared among the first
    // three only.
    for (int p = 0; p < platformCount; ++p)
        platforms << QJsonObject{{"id", kPlatformIds[p]}, {"name", QString::fromUtf8(kPlatformNames[p])}};
    taobaoPlatforms << QJsonObject{{"id", "taobao"}, {"name", QStringLiteral("淘宝")}}
                    << QJsonObject{{"id", "tmall"}, {"name", QStringLiteral("天猫")}};
    // Index and id are the same here. Id 0 is the entry for everything, which the list handler
    // passes to query; the goods themselves use 1 to 4.
    const char *const taobaoCategoryNames[5] = {"全部", "女装", "数码", "家居", "美食"};
    for (int c = 0; c < 5; ++c)
        taobaoCategories << QJsonObject{{"id", QString::number(c)},
                                        {"name", QString::fromUtf8(taobaoCategoryNames[c])},
                                        {"imgsrc", QStringLiteral("%1/goods/pic/%2.png").arg(base).arg(c)},
                                        {"hot", c < 2}};

    // All values follow from n, so each run gives the same goods. With four platforms item 7
    // belongs to "vip" (6 % 4 = 2), costs 990 + 5159 = 6149 cents or "61.49", has a coupon price
    // of 6149 - 8 * 50 = 5749, no commission, category 7 and the gift-box suffix.
    for (int n = 1; n <= 240; ++n) {
        const int platform = (n - 1) % platformCount;
        const int price = 990 + (n * 737) % 19000;
        // Every fifth item has no coupon ("0.00"), every seventh no known commission.
        const int coupon = n % 5 == 0 ? 0 : price - (n % 9 + 1) * 50;
        // The rate runs from 3 to 14 percent and the division drops parts of a cent: item 1 costs
        // 1727, so 4 percent gives 69, "0.69". An item without a commission still shows its rate.
        const int commission = n % 7 == 0 ? 0 : price * (3 + n % 12) / 100;
        // `created` differs for each of the 240 items, since 241 is prime, so sorting by "new" has
        // no ties. `added` is a placeholder that goodsFor overwrites for each user.
        goods << QJsonObject{
            {"itemid", QString::number(n)},
            // Each word is in 30 titles (two pages); "礼盒" in three.
            {"title",
             QStringLiteral("%1%2 %3号%4")
                 .arg(QString::fromUtf8(kGoodsWords[n % 8]), QString::fromUtf8(kCategoryNames[(n - 1) % 12]))
                 .arg(n)
                 .arg(n % 100 == 7 ? QStringLiteral(" 礼盒装") : QString())},
            {"price", money(price)},
            {"couponprice", money(std::max(coupon, 0))},
            {"commission", money(commission)},
            {"commissionrate", money((3 + n % 12) * 100)},
            {"volume", QString::number(n % 11 == 0 ? 0 : (n * 53) % 5000)},
            {"imageurl", QStringLiteral("%1/goods/pic/%2.png").arg(base).arg(n % 6)},
            {"linkurl", QStringLiteral("%1/goods/detail.htm?id=%2").arg(base).arg(n)},
            {"advuid", kPlatformIds[platform]},
            {"advdesc", QString::fromUtf8(kPlatformNames[platform])},
            {"categoryid", QString::number((n - 1) % 12 + 1)},
            {"created", (n * 97) % 241},
            {"promise", n % 2 == 0},
            {"freightpayer", n % 3 != 0},
            {"cashondelivery", n % 4 == 1},
            {"added", false},
        };
    }
    // Takes every third item, with ids 1, 4, 7 up to 238. The highest index is 237, so none comes
    // twice. These are copies: a later change to `goods` does not reach them.
    for (int i = 0; i < 80; ++i)
        recommended << goods.at((i * 3) % 240);

    // At the default page size of 20, 45 items make two full pages and one of five, and 100 make
    // five full pages.
    const int taobaoCount = api.sampleMode() ? 45 : 100;
    for (int n = 1; n <= taobaoCount; ++n) {
        const int price = 1290 + (n * 911) % 25000;
        // Item 3 has the rate 550 and costs 4023, so its commission is 4023 * 550 / 10000 = 221
        // cents, "2.21". The goods above write their rate as "6.00" instead, so the two lists use
        // different notations.
        const int rate = (2 + n % 10) * 100 + (n % 3 == 0 ? 50 : 0); // basis points: "550" is 5.50 %
        // Odd numbers are Taobao and even ones Tmall, by the same test that sets `advuid` below.
        const QString shop = n % 2 ? QStringLiteral("淘宝") : QStringLiteral("天猫");
        // The openiid is padded to four digits, as in "AL0007", and the sample favourites build
        // their ids in the same way. Item 7 has the bare "0" as commission where the others have
        // two decimals.
        taobao << QJsonObject{
            {"openiid", QStringLiteral("AL%1").arg(n, 4, 10, QChar('0'))},
            {"itemid", QString::number(1000 + n)},
            {"title", QStringLiteral("淘宝%1 %2号").arg(QString::fromUtf8(kGoodsWords[n % 8])).arg(n)},
            {"price", money(price)},
            {"couponprice", money(n % 4 == 0 ? 0 : price - 100)},
            {"commission", n == 7 ? QStringLiteral("0") : money(price * rate / 10000)},
            {"commissionrate", QString::number(rate)},
            {"volume", QString::number((n * 71) % 9000)},
            {"imageurl", QStringLiteral("%1/goods/pic/%2.png").arg(base).arg(n % 6)},
            {"advuid", n % 2 ? "taobao" : "tmall"},
            // Every fifth item names its shop only in `advertisename`.
            {"advdesc", n % 5 == 0 ? QString() : shop},
            {"advertisename", shop},
            {"categoryid", QString::number((n - 1) % 4 + 1)},
            {"created", (n * 37) % 101},
            {"collected", false},
        };
    }

    // A template for the picture links: each banner fills in its own number, 0 to 4, which must
    // match the five banner pictures registered at the end.
    const QString pic = base + "/goods/banner/%1.png";
    // `event` decides which other fields a banner carries: a url, a category with a sort order, a
    // keyword, the activity texts or a shop.
    banners << QJsonObject{{"imgsrc", pic.arg(0)},
                           {"event", "link"},
                           {"url", base + "/goods/banner.htm"},
                           {"name", QStringLiteral("新人必读")}}
            << QJsonObject{{"imgsrc", pic.arg(1)},
                           {"event", "zhuanqu"},
                           {"name", QStringLiteral("数码专区")},
                           {"categoryid", "5"},
                           {"sortfield", "volume"}}
            << QJsonObject{{"imgsrc", pic.arg(2)},
                           {"event", "sysitem"},
                           {"name", QStringLiteral("搜索精选")},
                           {"keyword", QStringLiteral("精选")}}
            << QJsonObject{{"imgsrc", pic.arg(3)},
                           {"event", "kbh"},
                           // For the app of this build on: its update check stores that code.
                           {"fitversioncode", QString::number(FAKEAPI_APP_VERSION_CODE)},
                           {"dId", "18"},
                           {"dTitle", QStringLiteral("年货节")},
                           {"dTitle2", QStringLiteral("年货节活动")},
                           {"dLTitle", QStringLiteral("年货节：佣金翻倍")},
                           {"dContent", QStringLiteral("全场佣金翻倍")},
                           {"dImgurl", pic.arg(3)},
                           {"dSimgurl", pic.arg(3)},
                           {"dDate", "2026-12-01 至 2026-12-31"}}
            << QJsonObject{{"imgsrc", pic.arg(4)},
                           {"event", "baichuan"},
                           {"name", QStringLiteral("淘宝好货")},
                           {"advuid", "taobao"},
                           {"sortfield", "new"}};
    // An empty categoryid sets no filter, so the second zone sorts the goods of every category by
    // rate. The third has an event in place of a category and sort order.
    zones << QJsonObject{{"title", QStringLiteral("女装专区")},
                         {"subtitle", QStringLiteral("每日上新")},
                         {"categoryid", "1"},
                         {"imgsrc", base + "/goods/zone/0.png"},
                         {"sortfield", "new"}}
          << QJsonObject{{"title", QStringLiteral("高佣金")},
                         {"subtitle", QStringLiteral("佣金最高")},
                         {"categoryid", ""},
                         {"imgsrc", base + "/goods/zone/1.png"},
                         {"sortfield", "commrate"}}
          << QJsonObject{{"title", QStringLiteral("活动惠")},
                         {"subtitle", QStringLiteral("限时活动")},
                         {"imgsrc", base + "/goods/zone/2.png"},
                         {"event", "huodong"}};
    // Has to come after the categories are filled, because addAllCategory borrows the picture of
    // the first one.
    if (api.sampleMode())
        addAllCategory();
}

void FakeCatalogue::addAllCategory() {
    // The id doubles as the sign that the entry is there, so a second call does not put it in
    // twice.
    if (!allCategoryId.isEmpty())
        return;
    allCategoryId = QStringLiteral("0");
    // Goes in front of the others. Setting allCategoryId matters as much as the entry, since the
    // goods list hands it to query and "0" then finds every item.
    categories.prepend(QJsonObject{{"id", allCategoryId},
                                   {"name", QStringLiteral("全部商品")},
                                   {"imgsrc", categories.first().value("imgsrc")},
                                   {"hot", false}});
}

// Works on a copy, as `added` depends on who asks. Looking up with value() gives an empty result
// for an unknown openid and creates no entry for it.
QJsonObject FakeCatalogue::goodsFor(const QJsonObject &item, const QString &openid) const {
    QJsonObject g = item;
    g.insert("added", m_store.value(openid).contains(item.value("itemid").toString()));
    return g;
}

// Favourites are kept by openiid, while the store above goes by itemid; the two ids are not
// interchangeable.
QJsonObject FakeCatalogue::taobaoFor(const QJsonObject &item, const QString &openid) const {
    QJsonObject g = item;
    g.insert("collected", m_collected.value(openid).contains(item.value("openiid").toString()));
    return g;
}

void installGoodsRoutes(FakeApi &api) {
    // An empty or unknown openid counts as signed out, since neither leads to a user.
    auto signedOut = [&api](const FakeRequest &r) { return !api.userByOpenid(r.openid); };
    // Runs on the page already cut out, so only the records that are sent get marked. `taobao`
    // must fit the kind of goods, as it picks both the id and the mark.
    auto asSeen = [&api](const QJsonArray &page, const QString &openid, bool taobao) {
        FakeCatalogue *cat = FakeCatalogue::of(api);
        QJsonArray out;
        for (const QJsonValue &v : page)
            out.append(taobao ? cat->taobaoFor(v.toObject(), openid) : cat->goodsFor(v.toObject(), openid));
        return out;
    };

    // The start page carries the first 20 recommendations with the total of them all; the
    // recommendation list below serves the same goods from any page.
    api.route("/dt/shop/indexNew/v2", SignForm::Token, [&api, signedOut, asSeen](const FakeRequest &r) {
        if (signedOut(r))
            return FakeReply::refuse(1, "请先登录");
        FakeCatalogue *cat = FakeCatalogue::of(api);
        return FakeReply::ok({{"bannerArray", toArray(cat->banners)},
                              {"zhuanquArray", toArray(cat->zones)},
                              {"itemArray", asSeen(slice(cat->recommended, 1, 20), r.openid, false)},
                              {"total", int(cat->recommended.size())}});
    });
    api.route("/dt/shop/recommend/item/list/v1", SignForm::Token,
              [&api, signedOut, asSeen](const FakeRequest &r) {
                  if (signedOut(r))
                      return FakeReply::refuse(1, "请先登录");
                  const auto page = pageOf(r);
                  if (!page)
                      return FakeReply::refuse(2, "参数错误");
                  FakeCatalogue *cat = FakeCatalogue::of(api);
                  return FakeReply::ok(
                      {{"data", asSeen(slice(cat->recommended, page->first, page->second), r.openid, false)},
                       {"total", int(cat->recommended.size())}});
              });
    api.route("/dt/sys/item/list/v1", SignForm::Token, [&api, signedOut, asSeen](const FakeRequest &r) {
        if (signedOut(r))
            return FakeReply::refuse(1, "请先登录");
        const auto page = pageOf(r);
        if (!page)
            return FakeReply::refuse(2, "参数错误");
        FakeCatalogue *cat = FakeCatalogue::of(api);
        // Filtering comes before paging, so `total` counts all matches and not just those on this
        // page.
        const QList<QJsonObject> found = query(cat->goods, r, cat->allCategoryId);
        QJsonObject reply{{"data", asSeen(slice(found, page->first, page->second), r.openid, false)},
                          {"total", int(found.size())}};
        // The lists for the filter menus are sent only on the exact text "true", which spares
        // later pages from repeating them.
        if (r.field("loadcategory") == "true") {
            reply.insert("category", toArray(cat->categories));
            reply.insert("advarray", toArray(cat->platforms));
            reply.insert("defaultcategory", QJsonObject{{"id", ""}, {"name", QStringLiteral("全部")}});
            reply.insert("hotAdv", cat->platforms.first());
        }
        return FakeReply::ok(reply);
    });
    api.route("/dt/sys/item/index/v1", SignForm::Token, [&api, signedOut](const FakeRequest &r) {
        if (signedOut(r))
            return FakeReply::refuse(1, "请先登录");
        FakeCatalogue *cat = FakeCatalogue::of(api);
        return FakeReply::ok(
            {{"bannerArray", toArray(cat->banners)}, {"categoryArray", toArray(cat->categories)}});
    });
    api.route("/dt/shop/item/add/v1", SignForm::Token, [&api, signedOut](const FakeRequest &r) {
        if (signedOut(r))
            return FakeReply::refuse(1, "请先登录");
        FakeCatalogue *cat = FakeCatalogue::of(api);
        const QString itemid = r.field("itemid");
        // Checked before the insert, so only ids that the catalogue holds get into a user's store
        // through this call.
        const bool known = std::any_of(cat->goods.cbegin(), cat->goods.cend(), [&](const QJsonObject &g) {
            return g.value("itemid").toString() == itemid;
        });
        if (!known)
            return FakeReply::refuse(2, "商品不存在或已下架");
        cat->storeOf(r.openid).insert(itemid);
        return FakeReply::ok({}, "添加成功");
    });

    // With --sample the sample user finds three Taobao goods already collected.
    auto sampleFavourites = [&api](const QString &openid) {
        FakeCatalogue *cat = FakeCatalogue::of(api);
        const FakeUser *user = api.userByOpenid(openid);
        // The seeding is for the one sample member, once per openid. Without that record each call
        // would bring back favourites the user has cancelled.
        if (!api.sampleMode() || !user || user->mobile != "13800000000" ||
            cat->sampleCollected.contains(openid))
            return;
        cat->sampleCollected.insert(openid);
        for (int n : {2, 5, 9})
            cat->collect(openid, QStringLiteral("AL%1").arg(n, 4, 10, QChar('0')));
    };
    api.route(
        "/dt/sys/item/bclist/v1", SignForm::Token,
        [&api, signedOut, asSeen, sampleFavourites](const FakeRequest &r) {
            if (signedOut(r))
                return FakeReply::refuse(1, "请先登录");
            const auto page = pageOf(r);
            if (!page)
                return FakeReply::refuse(2, "参数错误");
            // Has to run before asSeen, or the first list would show the three sample favourites
            // as not collected.
            sampleFavourites(r.openid);
            FakeCatalogue *cat = FakeCatalogue::of(api);
            // The first category stands for all of them.
            const QList<QJsonObject> found =
                query(cat->taobao, r, cat->taobaoCategories.first().value("id").toString());
            QJsonObject reply{{"data", asSeen(slice(found, page->first, page->second), r.openid, true)},
                              {"total", int(found.size())},
                              {"ALhotAdv", cat->taobaoPlatforms.first()}};
            if (r.field("loadcategory") == "true") {
                reply.insert("category", toArray(cat->taobaoCategories));
                reply.insert("advarray", toArray(cat->taobaoPlatforms));
                reply.insert("defaultcategory", QJsonObject{{"id", ""}, {"name", QStringLiteral("全部")}});
            }
            return FakeReply::ok(reply);
        });
    // Compares the openiid; an itemid such as "1001" is not found here.
    auto knownTaobao = [&api](const QString &openiid) {
        const QList<QJsonObject> &all = FakeCatalogue::of(api)->taobao;
        return std::any_of(all.cbegin(), all.cend(),
                           [&](const QJsonObject &g) { return g.value("openiid").toString() == openiid; });
    };
    api.route("/dt/sys/item/addbccollect/v1", SignForm::Token,
              [&api, signedOut, knownTaobao, sampleFavourites](const FakeRequest &r) {
                  if (signedOut(r))
                      return FakeReply::refuse(1, "请先登录");
                  // Seeds first, so that the new favourite comes after the three sample ones and
                  // counts as the latest.
                  sampleFavourites(r.openid);
                  if (!knownTaobao(r.field("openiid")))
                      return FakeReply::refuse(2, "商品不存在");
                  FakeCatalogue::of(api)->collect(r.openid, r.field("openiid"));
                  return FakeReply::ok({}, "收藏成功");
              });
    api.route("/dt/sys/item/cancelbccollect/v1", SignForm::Token,
              [&api, signedOut, sampleFavourites](const FakeRequest &r) {
                  if (signedOut(r))
                      return FakeReply::refuse(1, "请先登录");
                  // Needed even for a removal: if the first call cancelled AL0002 with nothing
                  // seeded yet, the next list would seed it and the item would come back.
                  sampleFavourites(r.openid);
                  // An openiid that is not among the favourites changes nothing and still gets the
                  // success reply.
                  FakeCatalogue::of(api)->collectedOf(r.openid).removeAll(r.field("openiid"));
                  return FakeReply::ok({}, "已取消收藏");
              });
    api.route("/dt/sys/item/bccollectlist/v1", SignForm::Token,
              [&api, signedOut, asSeen, sampleFavourites](const FakeRequest &r) {
                  if (signedOut(r))
                      return FakeReply::refuse(1, "请先登录");
                  const auto page = pageOf(r);
                  if (!page)
                      return FakeReply::refuse(2, "参数错误");
                  sampleFavourites(r.openid);
                  FakeCatalogue *cat = FakeCatalogue::of(api);
                  // A reference into the user's favourites, used until the sort is done, so
                  // nothing in between may add or remove one.
                  const QStringList &order = cat->collectedOf(r.openid);
                  QList<QJsonObject> mine;
                  // Goes through the catalogue rather than the favourites, so the result starts in
                  // catalogue order and an id without an item is left out.
                  for (const QJsonObject &g : cat->taobao)
                      if (order.contains(g.value("openiid").toString()))
                          mine << g;
                  // For "new" this has already sorted by `created`; the sort below replaces that
                  // order with the order of collecting.
                  mine = query(mine, r);
                  // "new" lists the latest favourite first.
                  if (r.field("sortfield") == "new")
                      std::stable_sort(mine.begin(), mine.end(),
                                       [&order](const QJsonObject &a, const QJsonObject &b) {
                                           // The smaller index comes first, which relies on
                                           // collect keeping the latest id at the front. Each item
                                           // was picked because its id is in `order`, so indexOf
                                           // does not give -1 here.
                                           return order.indexOf(a.value("openiid").toString()) <
                                                  order.indexOf(b.value("openiid").toString());
                                       });
                  return FakeReply::ok(
                      {{"data", asSeen(slice(mine, page->first, page->second), r.openid, true)},
                       {"total", int(mine.size())}});
              });

    // Pictures and pages of the catalogue.
    for (int n = 0; n < 6; ++n)
        api.picture(QStringLiteral("/goods/pic/%1.png").arg(n), [n] { return picturePng(n, 160, 160); });
    // The shift by one gives banner n another colour than goods picture n; banner 4 takes the
    // sixth and last colour.
    for (int n = 0; n < 5; ++n)
        api.picture(QStringLiteral("/goods/banner/%1.png").arg(n),
                    [n] { return picturePng(n + 1, 320, 150); });
    // One picture for each of the three zones, shifted by two colours.
    for (int n = 0; n < 3; ++n)
        api.picture(QStringLiteral("/goods/zone/%1.png").arg(n), [n] { return picturePng(n + 2, 160, 160); });
    // One page stands for every item: their links differ only in the id of the query.
    api.page("/goods/detail.htm", htmlPage("商品详情", "这件商品的详细介绍、规格和买家评价。"));
    api.page("/goods/banner.htm", htmlPage("新人必读", "选好货，一键添加到你的小店，分享后即可赚取佣金。"));
}
