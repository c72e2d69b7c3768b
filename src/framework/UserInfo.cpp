#include "framework/UserInfo.h"

#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"

namespace {
const QString kCacheKey = QStringLiteral("UserInfo");
const QString kTokenKey = QStringLiteral("accesstoken");

struct Shared {
    bool loaded = false;
    UserInfo *user = nullptr;
};

Shared &shared() {
    static Shared s;
    return s;
}

void replace(UserInfo *user) {
    if (shared().user && shared().user != user)
        shared().user->deleteLater();
    shared().user = user;
    shared().loaded = true;
}
} // namespace

UserInfo *UserInfo::sharedInstance() {
    if (!shared().loaded) {
        shared().loaded = true;
        const QJsonValue stored = ObjectCache::sharedCache()->objectForKeyBlocking(kCacheKey);
        UserInfo *user = Model::initModelFromDictionary<UserInfo>(stored);
        if (user && user->openinfo())
            user->openinfo()->setAccesstoken(SecureStore::readPassword(kTokenKey));
        shared().user = user;
    }
    return shared().user;
}

UserInfo *UserInfo::initModelFromDictionary(const QJsonObject &reply) {
    // The mapper refuses a reply whose records are not objects: nobody is signed in then, and
    // what was stored before stays stored.
    for (const char *key : {"openinfo", "site", "account"}) {
        const QJsonValue part = reply.value(QLatin1String(key));
        if (!part.isUndefined() && !part.isNull() && !part.isObject()) {
            replace(nullptr);
            return nullptr;
        }
    }
    UserInfo *user = Model::initModelFromDictionary<UserInfo>(reply);
    replace(user);
    if (!user)
        return nullptr;
    const QString token = user->openinfo() ? user->openinfo()->accesstoken() : QString();
    if (token.isNull())
        SecureStore::deletePassword(kTokenKey);
    else
        SecureStore::writePassword(kTokenKey, token);
    store(user);
    return user;
}

void UserInfo::clear() {
    ObjectCache::sharedCache()->removeObjectForKeyBlocking(kCacheKey);
    SecureStore::deletePassword(kTokenKey);
    replace(nullptr);
}

void UserInfo::store(UserInfo *user) {
    QJsonObject json = user->toJson();
    QJsonObject openinfo = json.value(QStringLiteral("openinfo")).toObject();
    if (!openinfo.isEmpty()) {
        openinfo.remove(kTokenKey);
        json.insert(QStringLiteral("openinfo"), openinfo);
    }
    ObjectCache::sharedCache()->setObject(json, kCacheKey);
}

UserInfo *UserInfo::modifyShopname(const QString &shopname, const QString &slogan, const QString &weixin) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    if (!user->site())
        user->setSite(new Site);
    if (!user->account())
        user->setAccount(new Account);
    user->site()->setShopname(shopname);
    user->site()->setSlogan(slogan);
    user->account()->setWeixin(weixin);
    store(user);
    return user;
}

UserInfo *UserInfo::modifyRealname(const QString &realname) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    if (!user->account())
        user->setAccount(new Account);
    user->account()->setRealname(realname);
    store(user);
    return user;
}

UserInfo *UserInfo::modifyAvatar(const QString &avatar) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    if (!user->account())
        user->setAccount(new Account);
    user->account()->setAvatar(avatar);
    store(user);
    return user;
}

UserInfo *UserInfo::modifyBg(const QString &bgurl) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    if (!user->site())
        user->setSite(new Site);
    user->site()->setBgurl(bgurl);
    store(user);
    return user;
}

QString UserInfo::cacheKey(const QString &name) {
    UserInfo *user = sharedInstance();
    const QString openid = user && user->openinfo() ? user->openinfo()->openid() : QString();
    return QStringLiteral("%1_%2").arg(openid.isNull() ? QStringLiteral("(null)") : openid, name);
}

void UserInfo::reset() {
    if (shared().user)
        shared().user->deleteLater();
    shared() = Shared();
}
