#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "platform/kits/GexinSdk.h"

class Push;

// The push client wrapper: starts and stops the client with the app, registers the device,
// keeps the client id under the user default "clientId" and posts every message payload as
// "receivePushMessage" with its Push record as a PushRecord (or no object for a payload that is not
// a JSON object).
class GetuiSDK : public QObject, public GexinSdkDelegate {
    Q_OBJECT
public:
    explicit GetuiSDK(QObject *parent = nullptr);
    ~GetuiSDK() override;

    GexinSdk *gexinPusher() const { return m_gexinPusher; }
    QString appID() const { return m_appID; }
    QString appKey() const { return m_appKey; }
    QString deviceToken() const { return m_deviceToken; }
    QString clientId() const { return m_clientId; }
    QString payloadId() const { return m_payloadId; }

    // The app delegate's callbacks.
    void didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    void didEnterBackground();
    void didBecomeActive();
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);
    void didReceiveRemoteNotificationWithBlock(const QVariantMap &userInfo);

    void registerRemoteNotification();
    void startSdkWith(const QString &appID, const QString &appKey, const QString &appSecret);
    void stopSdk();
    void setDeviceToken(const QString &token);

    // The token as the system describes its bytes ("<0a1b2c3d 4e5f6071>").
    static QString tokenDescription(const QByteArray &deviceToken);
    // The description with the angle brackets and spaces taken out.
    static QString tokenText(const QString &description);

    void GexinSdkDidRegisterClient(const QString &clientId) override;
    void GexinSdkDidReceivePayload(const QString &payloadId, const QString &appId) override;
    void GexinSdkDidSendMessage(const QString &messageId, int result) override;
    void GexinSdkDidOccurError(const QString &) override {}

private:
    QPointer<GexinSdk> m_gexinPusher;
    QString m_appID;
    QString m_appKey;
    QString m_appSecret;
    QString m_deviceToken;
    QString m_clientId;
    QString m_payloadId;
};
