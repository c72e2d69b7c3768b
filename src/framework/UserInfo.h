#pragma once
#include "framework/Account.h"
#include "framework/Model.h"
#include "framework/Openinfo.h"
#include "framework/Site.h"

#include <functional>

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

    // Start-up, before the first call: reads the stored record and its token (the keyring
    // answers asynchronously), then runs `done`.
    static void restore(QObject *context, std::function<void()> done);
    // The shared record or null. The first call takes what the last run stored (read at once
    // from the disk, never waiting for the cache's thread), unless it is no signed-in record
    // (carriesSignIn) or its token has gone or could not be read; later calls return the
    // record as the operations below left it.
    static UserInfo *sharedInstance();
    // Whether a reply can be the signed-in record: "openinfo" an object with an open id and
    // "account" an object (the member every signed call names); "site" an object where present,
    // since a member who has not opened a store yet may have none; no id longer than MaxIdLength
    // and no token longer than MaxTokenLength (every call carries them). A sign-in reply that is
    // not one fails (Request::hasWhatTheCallNeeds) and leaves the record as it was.
    static bool carriesSignIn(const QJsonObject &reply);
    // The profile refresh's reply is the whole record of a member with a store: "site" too, and
    // the token as a text.
    static bool carriesProfile(const QJsonObject &reply);
    // Whether a reply's record is of the member a call was made for: its open id and member id
    // are those the call carried. A profile of anyone else would replace the signed-in record.
    static bool namesMember(const QJsonObject &reply, const QString &openid, const QString &memberid);
    static constexpr int MaxIdLength = 128;
    static constexpr int MaxTokenLength = 1024;
    // Replaces the shared record with one built from a reply ("openinfo", "site", "account",
    // "state"), stores it without waiting and returns it.
    static UserInfo *initModelFromDictionary(const QJsonObject &reply);
    // The profile refresh's reply, asked at the moment `askedAt` of the session's changes
    // (Request::askedAtUserChange): the same, but every field a change of this session set since
    // keeps its new value (SessionChanges holds each field's last change), so a reply asked
    // before a save never puts the old fields back, in whatever order the replies land.
    static UserInfo *takeProfile(const QJsonObject &reply, quint64 askedAt);
    // A sign-in: the same, but it counts only once the record and its token are stored. `done`
    // gets the signed-in record; or null and the message to show, nobody being signed in then.
    using SignedIn = std::function<void(UserInfo *user, const QString &failure)>;
    static void signIn(const QJsonObject &reply, QObject *context, SignedIn done);
    // The message of a sign-in that could not be stored.
    static QString storeFailureMessage();
    // Sign-out: removes the stored token, then the record (waiting for the cache), and drops it.
    // The app signs out through BaseViewController::signOut, which also empties every tab.
    static void clear();
    // Nobody is signed in (the sign-in screen shows): removes whatever record or token an
    // earlier run left behind, without waiting; both stay while the token could not be read
    // (SecureStore::isUnreadable), so that the next start signs the person in again.
    static void dropStored();
    // Change the shared record and store it again; null (and nothing stored) when nobody is
    // signed in. An absent text clears its field. Each field is noted in SessionChanges with its
    // moment, and UserInfoChanges is told.
    static UserInfo *modifyShopname(const QString &shopname, const QString &slogan, const QString &weixin);
    static UserInfo *modifyRealname(const QString &realname);
    static UserInfo *modifyAvatar(const QString &avatar);
    static UserInfo *modifyBg(const QString &bgurl);

    // The moment of the session's changes now (SessionChanges::now); a call asked now carries it.
    static quint64 changeMoment();

    // The signed-in session's token, or an empty text while nobody is signed in: what a call is
    // signed for.
    static QString sessionToken();
    // The sign-in the app is in: every sign-in and sign-out raises it, also one that the server
    // hands the same token again. A call is of this session when both are those it was sent in.
    static quint64 sessionSerial();

    // The per-user cache key "<openid>_<name>" ("(null)_<name>" when nobody is signed in).
    static QString cacheKey(const QString &name);

    // Forgets the shared record in memory only, so that the next sharedInstance() reads the
    // stored one again (a restart, for tests).
    static void reset();

private:
    static UserInfo *build(const QJsonObject &reply);
    // Records one field set by a change (part "site" or "account") and sets it on `user`.
    static void changeField(UserInfo *user, const char *part, const char *key, const QString &value);
    static void store(UserInfo *user, QObject *context = nullptr,
                      std::function<void(const QString &)> done = {});
};
