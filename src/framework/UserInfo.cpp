#include "framework/UserInfo.h"

#include "framework/ModelMapper.h"
#include "framework/SessionChanges.h"
#include "framework/UserInfoChanges.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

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

// A text no longer than `max` characters; any other kind of value passes (the mapper decides).
bool withinLength(const QJsonValue &value, int max) {
    return !value.isString() || value.toString().size() <= max;
}

// The open id, token, site id and member id of a record, each within its sane length.
bool idsWithinLength(const QJsonObject &record) {
    const QJsonObject openinfo = record.value(QStringLiteral("openinfo")).toObject();
    const auto field = [&record](const char *part, const char *key) {
        return record.value(QLatin1String(part)).toObject().value(QLatin1String(key));
    };
    return withinLength(openinfo.value(QStringLiteral("openid")), UserInfo::MaxIdLength) &&
           withinLength(openinfo.value(kTokenKey), UserInfo::MaxTokenLength) &&
           withinLength(field("site", "siteid"), UserInfo::MaxIdLength) &&
           withinLength(field("account", "memberid"), UserInfo::MaxIdLength);
}

// Raised by every sign-in and sign-out: a server may hand an account the same token again, so
// the token alone does not tell a call of this sign-in from one of the sign-in before.
quint64 &userInfoSessionSerial() {
    static quint64 serial = 0;
    return serial;
}

bool userInfoSignedInNow() {
    const UserInfo *user = UserInfo::sharedInstance();
    return user && user->openinfo();
}

// The record `user` (or nobody); the changes of the session go with another member's record.
// `newSession`: a sign-in or sign-out, not the same session's record refreshed.
void replace(UserInfo *user, bool newSession) {
    if (newSession)
        ++userInfoSessionSerial();
    if (shared().user && shared().user != user)
        shared().user->deleteLater();
    shared().user = user;
    shared().loaded = true;
    if (!user)
        SessionChanges::shared()->clear();
    UserInfoChanges::announce();
}

Model *userInfoPart(UserInfo *user, const QByteArray &part) {
    if (part == "site") {
        if (!user->site())
            user->setSite(new Site);
        return user->site();
    }
    if (!user->account())
        user->setAccount(new Account);
    return user->account();
}
} // namespace

void UserInfo::restore(QObject *context, std::function<void()> done) {
    SecureStore::load({kTokenKey}, context, [done = std::move(done)] {
        sharedInstance();
        if (done)
            done();
    });
}

UserInfo *UserInfo::sharedInstance() {
    if (!shared().loaded) {
        shared().loaded = true;
        const QJsonValue stored = ObjectCache::sharedCache()->objectForKeyNow(kCacheKey);
        // A record that no reply check would pass now (an earlier run kept it) signs nobody in.
        if (stored.isObject() && !idsWithinLength(stored.toObject()))
            return nullptr;
        const QString token = SecureStore::readPassword(kTokenKey);
        if (token.size() > MaxTokenLength)
            return nullptr;
        UserInfo *user = Model::initModelFromDictionary<UserInfo>(stored);
        if (user && user->openinfo()) {
            // A record whose token has gone (a sign-out cut short between its two removals)
            // signs nobody in: every call of it would be refused, at every start. The sign-in
            // screen then drops what is left of it.
            if (token.isEmpty()) {
                delete user;
                return nullptr;
            }
            user->openinfo()->setAccesstoken(token);
        }
        shared().user = user;
    }
    return shared().user;
}

bool UserInfo::carriesSignIn(const QJsonObject &reply) {
    const QJsonValue openinfo = reply.value(QStringLiteral("openinfo"));
    if (!openinfo.isObject())
        return false;
    const QJsonValue openid = openinfo.toObject().value(QStringLiteral("openid"));
    if (!(openid.isString() && !openid.toString().isEmpty()) && !openid.isDouble())
        return false;
    if (!reply.value(QStringLiteral("account")).isObject())
        return false;
    const QJsonValue site = reply.value(QStringLiteral("site"));
    if (!site.isUndefined() && !site.isNull() && !site.isObject())
        return false;
    return idsWithinLength(reply);
}

bool UserInfo::carriesProfile(const QJsonObject &reply) {
    // The refreshed record replaces the token that every signed call carries: one without a
    // token text would leave the member signed in with none.
    const QJsonValue token =
        reply.value(QStringLiteral("openinfo")).toObject().value(QStringLiteral("accesstoken"));
    return carriesSignIn(reply) && reply.value(QStringLiteral("site")).isObject() && token.isString() &&
           !token.toString().isEmpty();
}

bool UserInfo::namesMember(const QJsonObject &reply, const QString &openid, const QString &memberid) {
    const auto id = [&reply](const char *part, const char *key) {
        return ModelMapper::toText(reply.value(QLatin1String(part)).toObject().value(QLatin1String(key)));
    };
    return id("openinfo", "openid") == openid && id("account", "memberid") == memberid;
}

UserInfo *UserInfo::build(const QJsonObject &reply) {
    // The mapper refuses a reply whose records are not objects: nobody is signed in then, and
    // what was stored before stays stored.
    for (const char *key : {"openinfo", "site", "account"}) {
        const QJsonValue part = reply.value(QLatin1String(key));
        if (!part.isUndefined() && !part.isNull() && !part.isObject())
            return nullptr;
    }
    return Model::initModelFromDictionary<UserInfo>(reply);
}

UserInfo *UserInfo::initModelFromDictionary(const QJsonObject &reply) {
    return takeProfile(reply, changeMoment());
}

UserInfo *UserInfo::takeProfile(const QJsonObject &reply, quint64 askedAt) {
    UserInfo *user = build(reply);
    if (user) {
        // What the person changed after the call was asked is newer than the reply. The record
        // keeps every change for the session: a reply asked earlier may still land after this one.
        const auto changes = SessionChanges::shared()->fieldsSince(qint64(askedAt));
        for (const SessionChanges::Field &c : changes)
            userInfoPart(user, c.part)->setProperty(c.key.constData(), c.value);
    }
    // The profile refreshed is the same session; a record where nobody was signed in starts one.
    replace(user, !userInfoSignedInNow());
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

QString UserInfo::storeFailureMessage() {
    return QStringLiteral("登录信息无法保存，请检查存储空间后重试");
}

void UserInfo::signIn(const QJsonObject &reply, QObject *context, SignedIn done) {
    QPointer<QObject> target(context);
    // The changes of the session before were another session's.
    SessionChanges::shared()->clear();
    UserInfo *built = build(reply);
    replace(built, true);
    if (!built) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, done] {
                if (target && done)
                    done(nullptr, QString());
            },
            Qt::QueuedConnection);
        return;
    }
    // Both the record and the token have to be stored; the later answer decides.
    struct Pending {
        QPointer<UserInfo> user;
        int waiting = 2;
        bool failed = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->user = built;
    auto settle = [pending, target, done](const QString &error) {
        if (!error.isEmpty())
            pending->failed = true;
        if (--pending->waiting > 0)
            return;
        UserInfo *user = pending->user;
        if (pending->failed) {
            // Nobody is signed in, now or at the next start.
            if (user && shared().user == user)
                replace(nullptr, true);
            SecureStore::deletePassword(kTokenKey);
            ObjectCache::sharedCache()->removeObjectForKey(kCacheKey);
            if (target && done)
                done(nullptr, storeFailureMessage());
        } else if (target && done) {
            done(user, QString());
        }
    };
    const QString token = built->openinfo() ? built->openinfo()->accesstoken() : QString();
    if (token.isNull())
        SecureStore::deletePassword(kTokenKey, QCoreApplication::instance(), settle);
    else
        SecureStore::writePassword(kTokenKey, token, QCoreApplication::instance(), settle);
    store(built, QCoreApplication::instance(), settle);
}

void UserInfo::clear() {
    // The token goes first, so the secret never outlasts the sign-out; a sign-out cut short
    // before the record goes leaves a record without a token, which signs nobody in.
    SecureStore::deletePassword(kTokenKey);
    ObjectCache::sharedCache()->removeObjectForKeyBlocking(kCacheKey);
    replace(nullptr, true);
    SessionChanges::shared()->clear();
}

void UserInfo::dropStored() {
    // A keyring that did not answer at start-up may still hold the token: what is stored stays,
    // for the next start to read again.
    if (!SecureStore::isUnreadable(kTokenKey)) {
        SecureStore::deletePassword(kTokenKey);
        ObjectCache::sharedCache()->removeObjectForKey(kCacheKey);
    }
    replace(nullptr, userInfoSignedInNow());
    SessionChanges::shared()->clear();
}

void UserInfo::store(UserInfo *user, QObject *context, std::function<void(const QString &)> done) {
    QJsonObject json = user->toJson();
    QJsonObject openinfo = json.value(QStringLiteral("openinfo")).toObject();
    if (!openinfo.isEmpty()) {
        openinfo.remove(kTokenKey);
        json.insert(QStringLiteral("openinfo"), openinfo);
    }
    ObjectCache::sharedCache()->setObject(json, kCacheKey, context, std::move(done));
}

void UserInfo::changeField(UserInfo *user, const char *part, const char *key, const QString &value) {
    SessionChanges::shared()->noteField(part, key, value);
    userInfoPart(user, part)->setProperty(key, value);
}

UserInfo *UserInfo::modifyShopname(const QString &shopname, const QString &slogan, const QString &weixin) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    changeField(user, "site", "shopname", shopname);
    changeField(user, "site", "slogan", slogan);
    changeField(user, "account", "weixin", weixin);
    store(user);
    UserInfoChanges::announce();
    return user;
}

UserInfo *UserInfo::modifyRealname(const QString &realname) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    changeField(user, "account", "realname", realname);
    store(user);
    UserInfoChanges::announce();
    return user;
}

UserInfo *UserInfo::modifyAvatar(const QString &avatar) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    changeField(user, "account", "avatar", avatar);
    store(user);
    UserInfoChanges::announce();
    return user;
}

UserInfo *UserInfo::modifyBg(const QString &bgurl) {
    UserInfo *user = sharedInstance();
    if (!user)
        return nullptr;
    changeField(user, "site", "bgurl", bgurl);
    store(user);
    UserInfoChanges::announce();
    return user;
}

quint64 UserInfo::changeMoment() {
    return quint64(SessionChanges::shared()->now());
}

QString UserInfo::sessionToken() {
    UserInfo *user = sharedInstance();
    return user && user->openinfo() ? user->openinfo()->accesstoken() : QString();
}

quint64 UserInfo::sessionSerial() {
    return userInfoSessionSerial();
}

QString UserInfo::cacheKey(const QString &name) {
    UserInfo *user = sharedInstance();
    const QString openid = user && user->openinfo() ? user->openinfo()->openid() : QString();
    return QStringLiteral("%1_%2").arg(openid.isNull() ? QStringLiteral("(null)") : openid, name);
}

void UserInfo::reset() {
    if (shared().user)
        shared().user->deleteLater();
    // The moments go on (SessionChanges keeps them): a call asked before the restart stays older
    // than what came after.
    shared() = Shared();
    SessionChanges::shared()->clear();
    ++userInfoSessionSerial();
    SecureStore::reset();
}
