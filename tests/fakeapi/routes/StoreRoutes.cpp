/*
 * Serves a user's shop: its profile, pictures, covers and the goods on its shelves. Which goods a
 * user has added is kept by FakeCatalogue; FakeStore adds the order they are shown in and each
 * user's own changes, and goodsOf() merges the three for every listing. Uploaded pictures become
 * new pages of the server, and their addresses are written into the user's account or site data. A
 * valid invite code pays through FakeMoney and marks the user as invited, which the red-packet
 * route also reads.
 */
#include "fakeapi/routes/StoreRoutes.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>

#include "fakeapi/FakeApi.h"
#include "fakeapi/PngBytes.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "fakeapi/routes/IncomeRoutes.h"

FakeStore *FakeStore::of(FakeApi &api) {
    if (auto *store = api.findChild<FakeStore *>(QString(), Qt::FindDirectChildrenOnly))
        return store;
    // The constructor makes the server the parent, which is how the next call finds this object
    // and why nothing here deletes it.
    return new FakeStore(api);
}

FakeStore::FakeStore(FakeApi &api) : QObject(&api), m_api(api) {}

// These addresses have to fit the picture paths registered in installStoreRoutes(). The list route
// sends them and the route that sets a background accepts only them, so both stay in step by
// calling this.
QStringList FakeStore::coverUrls() const {
    QStringList urls;
    for (int n = 1; n <= CoverCount; ++n)
        urls << QStringLiteral("http://%1/bg/cover%2.png").arg(m_api.host()).arg(n);
    return urls;
}

QString FakeStore::servePicture(const QByteArray &bytes, const QString &kind, const QString &contentType) {
    // The counter gives each upload its own path, so an earlier picture keeps its address and
    // content. With the counter at 4, kind "avatar" gives /pic/avatar-4.jpg.
    const QString path = QStringLiteral("/pic/%1-%2.jpg").arg(kind).arg(nextPicture++);
    m_api.page(path, FakeReply::raw(bytes, 200, contentType.toUtf8()));
    return QStringLiteral("http://%1%2").arg(m_api.host(), path);
}

// The number must not be negative: a minus sign has no digit value and would index outside the
// segment table.
QByteArray FakeStore::numberedPng(int number, int width, int height, const QColor &color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    // Seven-segment digits, since the server draws without fonts.
    static const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const QString digits = QString::number(number);
    // Sizes follow the picture's height. At 400 by 210 a digit is 105 high and 52 wide with bars
    // 13 thick, and a single digit starts at x = 161. The minimum of 2 keeps the bars visible in
    // very small pictures.
    const int h = height / 2, w = h / 2, t = qMax(2, h / 8);
    int x = (width - int(digits.size()) * (w + t * 2)) / 2;
    const int y = (height - h) / 2;
    for (const QChar c : digits) {
        const int s = segments[c.digitValue()];
        // Bit i of the digit's entry in the table turns on bars[i], so the order of these
        // rectangles and the bits of the table have to change together.
        const QRect bars[7] = {{x, y, w, t},
                               {x + w - t, y, t, h / 2},
                               {x + w - t, y + h / 2, t, h / 2},
                               {x, y + h - t, w, t},
                               {x, y + h / 2, t, h / 2},
                               {x, y, t, h / 2},
                               {x, y + h / 2 - t / 2, w, t}};
        for (int i = 0; i < 7; ++i)
            if (s & (1 << i))
                p.drawRect(bars[i]);
        x += w + t * 2;
    }
    // The painter has to be finished before the image is read for encoding.
    p.end();
    return pngBytes(image);
}

// Brings the remembered order up to date with the catalogue's set, then builds the list from it.
// The order is kept oldest first and read backwards: with 3, 7 remembered and 5, 12 newly added it
// becomes 3, 7, 5, 12, and the reply lists 12, 5, 7, 3.
QList<QJsonObject> FakeStore::goodsOf(const QString &openid) {
    FakeCatalogue *cat = FakeCatalogue::of(m_api);
    const QSet<QString> &added = cat->storeOf(openid);
    QStringList &order = m_order[openid];
    // Goods added since the last look go on top, in the order of their ids.
    order.erase(
        std::remove_if(order.begin(), order.end(), [&](const QString &id) { return !added.contains(id); }),
        order.end());
    // The set has no order of its own, so the new ids are sorted to make the result repeatable.
    // They are compared as numbers, which puts 5 before 12; as text it would be the other way
    // round.
    QStringList fresh;
    for (const QString &id : added)
        if (!order.contains(id))
            fresh << id;
    std::sort(fresh.begin(), fresh.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    order << fresh;
    QList<QJsonObject> out;
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        // An id that is no longer among the catalogue's goods is left out of the list without an
        // error.
        for (const QJsonObject &g : cat->goods) {
            if (g.value("itemid").toString() != *it)
                continue;
            // Works on a copy, so one user's changes never reach the shared catalogue.
            QJsonObject item = g;
            item.remove("added");
            item.insert("status", "1");
            item.insert("description", "");
            // Applied after the defaults above, so that a changed status or description wins over
            // them.
            const QJsonObject own = changes.value(openid).value(*it);
            for (auto c = own.constBegin(); c != own.constEnd(); ++c)
                item.insert(c.key(), c.value());
            out << item;
            break;
        }
    }
    return out;
}

bool FakeStore::removeGoods(const QString &openid, const QString &itemid) {
    if (!FakeCatalogue::of(m_api)->storeOf(openid).remove(itemid))
        return false;
    // Without this, goods removed and added again before the next listing would keep their old
    // place instead of going on top. Dropping the changes as well makes them come back with the
    // catalogue's own data.
    m_order[openid].removeAll(itemid);
    changes[openid].remove(itemid);
    return true;
}

void FakeStore::fillStore(const QString &openid, int n) {
    FakeCatalogue *cat = FakeCatalogue::of(m_api);
    // Takes the first n goods of the catalogue, or all of them if there are fewer. Positions count
    // from 1: with n = 45, goods 8, 16, 24, 32 and 40 get status "0", every seventh has no coupon
    // price and every ninth no commission.
    for (int i = 1; i <= n && i <= cat->goods.size(); ++i) {
        const QString id = cat->goods.at(i - 1).value("itemid").toString();
        cat->storeOf(openid).insert(id);
        QJsonObject own;
        if (i % 8 == 0)
            own.insert("status", "0");
        if (i % 7 == 0)
            own.insert("couponprice", "0.00");
        if (i % 9 == 0)
            own.insert("commission", "0.00");
        // Replaces whatever changes the user had for these goods. Goods without a special case
        // keep theirs.
        if (!own.isEmpty())
            changes[openid].insert(id, own);
    }
}

namespace {
// The price a buyer pays: the coupon price unless it is zero.
double shownPrice(const QJsonObject &g) {
    // A missing or unreadable coupon price also converts to 0 and so falls back to the normal
    // price.
    const double coupon = g.value("couponprice").toString().toDouble();
    return coupon > 0 ? coupon : g.value("price").toString().toDouble();
}

bool isJpeg(const QByteArray &bytes) {
    // Looks only at the opening bytes of a JPEG; the rest of the picture is not decoded, so a test
    // can send a few bytes as an upload.
    return bytes.startsWith("\xFF\xD8\xFF");
}

// The part "file" of an upload, when it holds a JPEG picture.
const FakeFilePart *jpegPart(const FakeRequest &r) {
    // The first part with this name decides: if it is not a JPEG, later ones are not tried. The
    // pointer leads into the request's own list and is good only as long as the request.
    for (const FakeFilePart &part : r.files)
        if (part.name == QLatin1String("file"))
            return isJpeg(part.data) ? &part : nullptr;
    return nullptr;
}
} // namespace

// The store's own information and pictures: name, slogan and WeChat id (with the invite code
// at opening time), the avatar and background uploads, and the built-in covers.
void installStoreRoutes(FakeApi &api) {
    // The handlers below keep this pointer, which works because the store belongs to the same
    // server as the routes.
    FakeStore *store = FakeStore::of(api);
    for (int n = 1; n <= FakeStore::CoverCount; ++n)
        api.picture(QStringLiteral("/bg/cover%1.png").arg(n), [n] {
            return FakeStore::numberedPng(n, 400, 210, QColor::fromHsv((n * 45) % 360, 120, 220));
        });
    api.picture("/pic/sample-avatar.png",
                [] { return FakeStore::numberedPng(8, 180, 180, QColor(255, 136, 102)); });

    api.route("/dt/profile/modify/v1", SignForm::Token, [&api, store](const FakeRequest &r) {
        FakeUser *user = api.userByOpenid(r.openid);
        if (!user)
            return FakeReply::refuse(1, "请先登录");
        // Both refusals, for a blank name and for an unknown code, come before anything is
        // written, so a refused request leaves the profile and the balance unchanged. A name that
        // is not sent at all is fine.
        if (r.has("shopname") && r.field("shopname").trimmed().isEmpty())
            return FakeReply::refuse(2, "请输入店铺名称");
        int hashb = 0;
        QString hbamount = QStringLiteral("0.00");
        const QString code = r.field("invitecode");
        if (!code.isEmpty()) {
            if (code != FakeStore::inviteCode())
                return FakeReply::refuse(2, "邀请码不存在");
            // The bonus is paid once per user. Sending the valid code again is not an error: the
            // reply says 0 and "0.00", and the other fields are still saved.
            if (!store->invitedOpenids.contains(user->openid)) {
                store->invitedOpenids.insert(user->openid);
                hashb = 1;
                hbamount = QStringLiteral("5.00");
                // The bonus is on the balance, as the reply says.
                FakeMoney::of(api)->credit(user->openid, hbamount, "邀请码奖励");
            }
        }
        // Only fields that were sent are written. An empty slogan therefore clears the old one,
        // while a missing slogan keeps it.
        if (r.has("shopname"))
            user->site.insert("shopname", r.field("shopname"));
        if (r.has("slogan"))
            user->site.insert("slogan", r.field("slogan"));
        if (r.has("weixin"))
            user->account.insert("weixin", r.field("weixin"));
        return FakeReply::ok({{"hashb", hashb}, {"hbamount", hbamount}}, "修改成功");
    });

    // Builds the handler for both upload routes. The two texts are kept as bare pointers, so they
    // have to be string literals or otherwise outlive the routes.
    auto upload = [&api, store](const char *kind, const char *replyKey) {
        return [&api, store, kind, replyKey](const FakeRequest &r) {
            FakeUser *user = api.userByOpenid(r.openid);
            if (!user)
                return FakeReply::refuse(1, "请先登录");
            const FakeFilePart *part = jpegPart(r);
            if (!part)
                return FakeReply::refuse(2, "请上传JPEG图片");
            const QString url = store->servePicture(part->data, QString::fromLatin1(kind), "image/jpeg");
            // The reply key also picks where the address is stored: the avatar belongs to the
            // account, the background to the site.
            if (QLatin1String(replyKey) == QLatin1String("avatar"))
                user->account.insert("avatar", url);
            else
                user->site.insert("bgurl", url);
            return FakeReply::ok({{QString::fromLatin1(replyKey), url}}, "上传成功");
        };
    };
    api.route("/dt/avatar/upload/v1", SignForm::Token, upload("avatar", "avatar"));
    api.route("/dt/bg/upload/v1", SignForm::Token, upload("bg", "bgurl"));

    api.route("/dt/bg/modify/v1", SignForm::Token, [&api, store](const FakeRequest &r) {
        FakeUser *user = api.userByOpenid(r.openid);
        if (!user)
            return FakeReply::refuse(1, "请先登录");
        // The whole address is compared, host included, so a bare path is refused.
        if (!store->coverUrls().contains(r.field("bgurl")))
            return FakeReply::refuse(2, "封面不存在");
        user->site.insert("bgurl", r.field("bgurl"));
        return FakeReply::ok({}, "修改成功");
    });

    api.route("/dt/shop/item/list/v1", SignForm::Token, [&api, store](const FakeRequest &r) {
        FakeUser *user = api.userByOpenid(r.openid);
        if (!user)
            return FakeReply::refuse(1, "请先登录");
        // Unlike the other lists, this one has no default page or size: both have to be sent as
        // numbers from 1 up.
        const int page = r.field("pageindex").toInt(), size = r.field("pagesize").toInt();
        if (page < 1 || size < 1)
            return FakeReply::refuse(2, "参数错误");
        // Fills the sample shop at its first listing and remembers that, so goods the user deletes
        // later do not come back.
        if (api.sampleMode() && user->mobile == "13800000000" && !store->sampleFilled.contains(r.openid)) {
            store->sampleFilled.insert(r.openid);
            store->fillStore(r.openid, 45);
        }
        QList<QJsonObject> goods = store->goodsOf(r.openid);
        if (r.has("keyword") && !r.field("keyword").isEmpty()) {
            const QString keyword = r.field("keyword");
            // Runs on the merged goods, so a title the user has changed is the one searched. Case
            // matters.
            goods.erase(std::remove_if(goods.begin(), goods.end(),
                                       [&](const QJsonObject &g) {
                                           return !g.value("title").toString().contains(keyword);
                                       }),
                        goods.end());
        }
        const QString sort = r.field("sortfield");
        if (sort == "priceasc" || sort == "pricedesc")
            std::stable_sort(goods.begin(), goods.end(), [&](const QJsonObject &a, const QJsonObject &b) {
                return sort == "priceasc" ? shownPrice(a) < shownPrice(b) : shownPrice(a) > shownPrice(b);
            });
        QJsonArray data;
        // Cut last, after filter and sort, so pages follow the order shown and the total counts
        // every match.
        for (int i = (page - 1) * size; i < page * size && i < goods.size(); ++i)
            data.append(goods.at(i));
        return FakeReply::ok({{"data", data}, {"total", int(goods.size())}});
    });

    api.route("/dt/shop/item/delete/v1", SignForm::Token, [&api, store](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        if (!store->removeGoods(r.openid, r.field("itemid")))
            return FakeReply::refuse(2, "商品不存在");
        return FakeReply::ok({}, "删除成功");
    });

    api.route("/dt/shop/item/modify/v1", SignForm::Token, [&api, store](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        const QString itemid = r.field("itemid");
        if (!FakeCatalogue::of(api)->storeOf(r.openid).contains(itemid))
            return FakeReply::refuse(2, "商品不存在");
        if (r.field("title").trimmed().isEmpty())
            return FakeReply::refuse(2, "请输入商品标题");
        // Makes the entry if there is none yet. Only the two keys are set, so other changes, such
        // as a status from fillStore(), stay. The description may be empty, but the title may not.
        QJsonObject &own = store->changes[r.openid][itemid];
        own.insert("title", r.field("title"));
        own.insert("description", r.field("description"));
        return FakeReply::ok({}, "修改成功");
    });

    api.route("/dt/bg/list/v1", SignForm::Token, [&api, store](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        const QStringList urls = store->coverUrls();
        return FakeReply::ok({{"data", QJsonArray::fromStringList(urls)}, {"total", int(urls.size())}});
    });
}
