/*
 * Joins literal names and values with no separators, puts the token or signing key at both ends,
 * and passes the result to md5. The names stand in alphabetical order in every form; changing the
 * order, the case or a literal changes the digest. Nothing is kept between calls, so equal
 * arguments give equal signatures.
 */
#include "framework/Signer.h"

#include <QCryptographicHash>

#include "BuildSettings.h"

namespace {
// Only a null string is replaced; an empty one adds nothing, so the two sign differently.
QString text(const QString &s) {
    return s.isNull() ? QStringLiteral("(null)") : s;
}
} // namespace

QString Signer::md5(const QString &signedText) {
    return QString::fromLatin1(
        QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString Signer::signingKey() {
    return QString::fromLatin1(BuildSettings::signingKey);
}

QString Signer::tokenForm(const QString &accessToken, const QString &openid, qint64 timestamp,
                          const QString &version) {
    const QString token = text(accessToken);
    return md5(token + "openid" + text(openid) + "timestamp" + QString::number(timestamp) + "version" +
               text(version) + token);
}

QString Signer::loginForm(const QString &userid, qint64 timestamp, const QString &version) {
    const QString k = signingKey();
    // With userid "7", timestamp 5 and version "1.0" the hashed text is k +
    // "timestamp5userid7version1.0" + k.
    return md5(k + "timestamp" + QString::number(timestamp) + "userid" + text(userid) + "version" +
               text(version) + k);
}

QString Signer::outsideLoginForm(qint64 timestamp, const QString &version) {
    const QString k = signingKey();
    return md5(k + "timestamp" + QString::number(timestamp) + "version" + text(version) + k);
}

QString Signer::mobileForm(const QString &mobile, qint64 timestamp, const QString &version) {
    const QString k = signingKey();
    return md5(k + "mobile" + text(mobile) + "timestamp" + QString::number(timestamp) + "version" +
               text(version) + k);
}
