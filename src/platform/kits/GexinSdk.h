#pragma once
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class KitStandIn;

// What the push client tells the app.
class GexinSdkDelegate {
public:
    virtual ~GexinSdkDelegate() = default;
    virtual void GexinSdkDidRegisterClient(const QString &clientId) = 0;
    virtual void GexinSdkDidReceivePayload(const QString &payloadId, const QString &appId) = 0;
    virtual void GexinSdkDidSendMessage(const QString &messageId, int result) {}
    virtual void GexinSdkDidOccurError(const QString &error) {}
};

// The push service's client (stand-in). It can only be created while the user-defaults flag
// "kits/push/installed" is set (the service is reachable). Scripted answer "clientId": the client
// id it reports after creation. Tests deliver a message with deliverPayload.
class GexinSdk : public QObject {
    Q_OBJECT
public:
    // A running client, or null with `error` set.
    static GexinSdk *createSdkWithAppId(const QString &appId, const QString &appKey, const QString &appSecret,
                                        const QString &appVersion, GexinSdkDelegate *delegate,
                                        QString *error);
    ~GexinSdk() override;

    void destroy();
    void registerDeviceToken(const QString &deviceToken);
    QByteArray retrivePayloadById(const QString &payloadId);

    QString appId() const { return m_appId; }
    QString deviceToken() const { return m_deviceToken; }

    // The running client, if any.
    static GexinSdk *current();
    // Hands a message from the service to the running client; false when none runs.
    static bool deliverPayload(const QString &payloadId, const QByteArray &data);

    static KitStandIn *standIn();

private:
    GexinSdk() = default;

    QString m_appId;
    GexinSdkDelegate *m_delegate = nullptr;
    QString m_deviceToken;
    QMap<QString, QByteArray> m_payloads;
};
