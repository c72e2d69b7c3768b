#pragma once
#include "framework/Account.h"
#include "framework/Model.h"
#include "framework/Openinfo.h"
#include "framework/Site.h"

// The signed-in user record, held once for the whole app and kept in the object cache under
// "UserInfo" (without the access token, which lives in the secure store). Someone is signed in
// exactly when sharedInstance() is non-null and has an openinfo.
//   if (UserInfo *user = UserInfo::sharedInstance()) { user->site()->shopname(); ... }
// Don't keep the pointer: a new sign-in or clear() replaces the shared record.
class UserInfo : public Model {
    Q_OBJECT
    SF_RECORD(Openinfo, openinfo, setOpeninfo)
    SF_RECORD(Site, site, setSite)
    SF_RECORD(Account, account, setAccount)
    SF_FIELD(QVariant, state, setState)
public:
    using Model::Model;

    // The shared record or null. The first call restores what the last run stored (it waits for
    // the object cache); later calls return the record as the operations below left it.
    static UserInfo *sharedInstance();
    // Replaces the shared record with one built from a reply ("openinfo", "site", "account",
    // "state"), stores it without waiting and returns it.
    static UserInfo *initModelFromDictionary(const QJsonObject &reply);
    // Sign-out: removes the stored record and token (waiting for the cache) and drops it.
    static void clear();
    // Change the shared record and store it again; null (and nothing stored) when nobody is
    // signed in. An absent text clears its field.
    static UserInfo *modifyShopname(const QString &shopname, const QString &slogan, const QString &weixin);
    static UserInfo *modifyRealname(const QString &realname);
    static UserInfo *modifyAvatar(const QString &avatar);
    static UserInfo *modifyBg(const QString &bgurl);

    // The per-user cache key "<openid>_<name>" ("(null)_<name>" when nobody is signed in).
    static QString cacheKey(const QString &name);

    // Forgets the shared record in memory only, so that the next sharedInstance() reads the
    // stored one again (a restart, for tests).
    static void reset();

private:
    static void store(UserInfo *user);
};
