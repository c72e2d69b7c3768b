#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class KitStandIn;
class TencentOAuth;

// What the QQ kit tells about a sign-in.
class TencentSessionDelegate {
public:
    virtual ~TencentSessionDelegate() = default;
    virtual void tencentDidLogin() = 0;
    virtual void tencentDidNotLogin(bool cancelled) = 0;
    virtual void tencentDidNotNetWork() = 0;
    virtual void getUserInfoResponse(const QVariantMap &response) {}
    virtual void tencentOAuth(TencentOAuth *oauth, QObject *doCloseViewController) {}
    virtual bool tencentNeedPerformIncrAuth(TencentOAuth *oauth, const QStringList &permissions) {
        return true;
    }
    virtual bool tencentNeedPerformReAuth(TencentOAuth *oauth) { return true; }
};

// The QQ kit's sign-in object (stand-in). Scripted answer "authorize": "success", "cancel",
// "fail" or "nonetwork", handed back through the URL router; "accessToken", "openId" for a success.
class TencentOAuth : public QObject {
    Q_OBJECT
public:
    TencentOAuth(const QString &appId, TencentSessionDelegate *delegate);
    ~TencentOAuth() override;

    QString appId() const { return m_appId; }
    QString accessToken() const { return m_accessToken; }
    QString openId() const { return m_openId; }
    QDateTime expirationDate() const { return m_expirationDate; }
    TencentSessionDelegate *sessionDelegate() const { return m_delegate; }

    bool authorize(const QStringList &permissions);

    // QQ's reply URL for a sign-in; true when it was one.
    static bool HandleOpenURL(const QUrl &url);
    static bool CanHandleOpenURL(const QUrl &url);

    static KitStandIn *standIn();

private:
    void finish(const QUrl &url);

    QString m_appId;
    TencentSessionDelegate *m_delegate;
    QString m_accessToken;
    QString m_openId;
    QDateTime m_expirationDate;
};
