/*
 * Describes the current trade kit sign-in through plain getters that return copies. The login
 * service changes it through signIn and signOut.
 */
#pragma once
#include <QDateTime>
#include <QObject>

#include "platform/kits/TaeObjects.h"

// The Taobao trade kit's signed-in session.
class TaeSession : public QObject {
    Q_OBJECT
public:
    static TaeSession *sharedInstance();

    bool isLogin() const { return m_login; }
    TaeUser getUser() const { return m_user; }
    QDateTime getLoginTime() const { return m_loginTime; }
    QString getUserId() const { return m_userId; }
    QString getAuthorizationCode() const { return m_authorizationCode; }

    // Used by the kit itself.
    void signIn(const QString &userId, const QString &authorizationCode, const TaeUser &user,
                const QDateTime &loginTime);
    void signOut();

private:
    // Until the first signIn the flag is false, and the fields below are empty or invalid.
    bool m_login = false;
    TaeUser m_user;
    QDateTime m_loginTime;
    QString m_userId;
    QString m_authorizationCode;
};
