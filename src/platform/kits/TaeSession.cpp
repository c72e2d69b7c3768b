/*
 * Fills and clears the one shared sign-in session. Signing out resets each field that signIn sets,
 * so no old user data remains.
 */
#include "platform/kits/TaeSession.h"

TaeSession *TaeSession::sharedInstance() {
    static TaeSession session;
    return &session;
}

void TaeSession::signIn(const QString &userId, const QString &authorizationCode, const TaeUser &user,
                        const QDateTime &loginTime) {
    m_login = true;
    m_userId = userId;
    m_authorizationCode = authorizationCode;
    m_user = user;
    m_loginTime = loginTime;
}

void TaeSession::signOut() {
    m_login = false;
    m_userId.clear();
    m_authorizationCode.clear();
    m_user = {};
    m_loginTime = {};
}
