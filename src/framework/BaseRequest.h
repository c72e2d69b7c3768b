#pragma once
#include "framework/Request.h"

// The base of every server call. A call declares its own parameters as properties, in order,
// named exactly as the server expects them:
//   class LoginRequest : public BaseRequest {
//       Q_OBJECT
//       SF_FIELD(QString, userid, setUserid)   // a null QString is not sent, an empty one is
//       SF_FIELD(QVariant, pageindex, setPageindex) // an invalid QVariant is not sent
//       SF_FIELD(int, loginType, setLoginType) // a plain integer is always sent
//   public:
//       using BaseRequest::BaseRequest;
//       void loadRequest() override { BaseRequest::loadRequest(); setPATH("/dt/login/v1"); }
//       QString sign() override { return signLoginForm(userid()); }
//   };
// Token-form calls return signTokenForm(); an unsigned call keeps the base's sign().
// Fields of classes between BaseRequest and the concrete class are sent too.
class BaseRequest : public Request {
    Q_OBJECT
    SF_FIELD(QString, openid, setOpenid)
    SF_FIELD(QString, siteid, setSiteid)
    SF_FIELD(QString, memberid, setMemberid)
    SF_FIELD(QString, version, setVersion)
    SF_FIELD(qint64, timestamp, setTimestamp)
    SF_FIELD(QString, phonetype, setPhonetype)
public:
    explicit BaseRequest(QObject *parent = nullptr) : Request(parent) {}

    void loadRequest() override;
    // Fills openid, memberid and siteid from the signed-in user (null when nobody is signed
    // in) and returns no signature.
    virtual QString sign();
    // "timestamp" (taken now), "sign" when there is one, the set fields of the call's own
    // classes (no files), then the set BaseRequest fields.
    QVariantMap requestParams() override;

protected:
    // The four signature forms over this call's timestamp and version.
    QString signTokenForm();
    QString signLoginForm(const QString &userid) const;
    QString signOutsideLoginForm() const;
    QString signMobileForm(const QString &mobile) const;
};
