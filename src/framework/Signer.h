#pragma once
#include <QString>

// The four signature forms the API server checks. Each returns the MD5 digest of the UTF-8
// bytes of its signed text as 32 upper-case hex characters. A missing (null) text is signed
// as "(null)", which is what the server expects from a token-form call made while nobody is
// signed in.
//   token form:         token "openid" openid "timestamp" ts "version" version token
//   login form:         K "timestamp" ts "userid" userid "version" version K
//   outside-login form: K "timestamp" ts "version" version K
//   mobile form:        K "mobile" mobile "timestamp" ts "version" version K
// K is the application signing key (a build setting).
class Signer {
public:
    static QString tokenForm(const QString &accessToken, const QString &openid, qint64 timestamp,
                             const QString &version);
    static QString loginForm(const QString &userid, qint64 timestamp, const QString &version);
    static QString outsideLoginForm(qint64 timestamp, const QString &version);
    static QString mobileForm(const QString &mobile, qint64 timestamp, const QString &version);

    static QString md5(const QString &text);
    static QString signingKey();
};
