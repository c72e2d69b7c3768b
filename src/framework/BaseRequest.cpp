/*
 * Turns a request object into the parameter map of a server call by reading its Qt properties.
 * requestParams stamps the time, lets the virtual sign() fill the session's ids and compute a
 * signature, and collects the set properties last. The signature forms read the timestamp and
 * version kept in the object, so both must be set before signing.
 */
#include "framework/BaseRequest.h"

#include <QMetaProperty>

#include "framework/Account.h"
#include "framework/Openinfo.h"
#include "framework/Signer.h"
#include "framework/Site.h"
#include "framework/UploadFile.h"
#include "framework/UserInfo.h"
#include "platform/system/Clock.h"

namespace {
// Whether a property value goes out as a parameter.
bool isSet(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return false;
    // A QVariant holding a null QString is not itself null in Qt 6, so the text is asked directly.
    if (value.typeId() == QMetaType::QString)
        return !value.toString().isNull();
    if (value.typeId() == QMetaType::QByteArray)
        return !value.toByteArray().isNull();
    if (value.metaType().flags() & QMetaType::PointerToQObject)
        return false; // files and other objects are never parameters
    return true;
}

void collect(const QObject *obj, const QMetaObject *cls, QVariantMap &params) {
    // Starting at propertyOffset skips inherited properties, which the caller collects class by
    // class.
    for (int i = cls->propertyOffset(); i < cls->propertyCount(); ++i) {
        const QMetaProperty prop = cls->property(i);
        QVariant value = prop.read(obj);
        // A QVariant property may arrive wrapped in another one; unwrapping lets isSet judge the
        // content.
        if (prop.metaType().id() == QMetaType::QVariant)
            value = value.value<QVariant>();
        if (isSet(value))
            params.insert(QString::fromLatin1(prop.name()), value);
    }
}
} // namespace

void BaseRequest::loadRequest() {
    Request::loadRequest();
    setVersion(QStringLiteral("v1"));
    setPhonetype(QStringLiteral("ios"));
}

QString BaseRequest::sign() {
    UserInfo *user = UserInfo::sharedInstance();
    setOpenid(user && user->openinfo() ? user->openinfo()->openid() : QString());
    setMemberid(user && user->account() ? user->account()->memberid() : QString());
    setSiteid(user && user->site() ? user->site()->siteid() : QString());
    return {};
}

QVariantMap BaseRequest::requestParams() {
    QVariantMap params;
    setTimestamp(Clock::secondsSinceEpoch());
    params.insert(QStringLiteral("timestamp"), timestamp());
    const QString signature = sign();
    if (!signature.isNull())
        params.insert(QStringLiteral("sign"), signature);

    QList<const QMetaObject *> own;
    // Prepending puts base classes first: for C derived from B derived from BaseRequest, B is
    // collected, then C, then BaseRequest. The map sorts by key, so this order only decides which
    // value wins when a name repeats.
    for (const QMetaObject *m = metaObject(); m && m != &BaseRequest::staticMetaObject; m = m->superClass())
        own.prepend(m);
    for (const QMetaObject *m : own)
        collect(this, m, params);
    collect(this, &BaseRequest::staticMetaObject, params);
    return params;
}

QString BaseRequest::signTokenForm() {
    // The qualified call fills openid before it is signed; a virtual call would recurse when an
    // override of sign() returns this form.
    BaseRequest::sign();
    return Signer::tokenForm(UserInfo::sessionToken(), openid(), timestamp(), version());
}

QString BaseRequest::signLoginForm(const QString &userid) const {
    return Signer::loginForm(userid, timestamp(), version());
}

QString BaseRequest::signOutsideLoginForm() const {
    return Signer::outsideLoginForm(timestamp(), version());
}

QString BaseRequest::signMobileForm(const QString &mobile) const {
    return Signer::mobileForm(mobile, timestamp(), version());
}
