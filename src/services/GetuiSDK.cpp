/*
 * Runs the push client through the app's life: it is created at launch, destroyed on entering the
 * background and created again when the app becomes active. The credentials given at launch are
 * stored for those restarts, so launch has to come first. The device token outlives a restart and
 * is handed over again once the new client reports its id. Incoming payloads are fetched from the
 * client by id, parsed and posted to the notification center.
 */
#include "services/GetuiSDK.h"
#include "framework/FeatureContract.h"
#include "platform/ConsoleLog.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

#include "BuildSettings.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Clock.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "services/Push.h"

namespace {
QString apn(const QVariantMap &userInfo) {
    return QString("[APN]%1, %2")
        .arg(Clock::now().toString(Qt::ISODate), userInfo.value("payload").toString());
}

// Cancels the local notifications and sets the icon badge to 0; run at launch and whenever a
// remote notification arrives.
void clearNotifications() {
    Application *app = Application::sharedApplication();
    app->cancelAllLocalNotifications();
    app->setApplicationIconBadgeNumber(0);
}
} // namespace

GetuiSDK::GetuiSDK(QObject *parent) : QObject(parent) {}

GetuiSDK::~GetuiSDK() {
    if (m_gexinPusher)
        m_gexinPusher->destroy();
}

void GetuiSDK::didFinishLaunchingWithOptions(const QVariantMap &launchOptions) {
    startSdkWith(BuildSettings::pushAppId, BuildSettings::pushAppKey, BuildSettings::pushAppSecret);
    registerRemoteNotification();
    // A launch without a notification has no such key, which toMap() turns into an empty map, so
    // nothing is logged. The payload is only logged here, not parsed or posted.
    const QVariantMap remote = launchOptions.value("UIApplicationLaunchOptionsRemoteNotificationKey").toMap();
    if (!remote.isEmpty())
        qCInfo(lcConsole).noquote() << QString("didFinishLaunchingWithOptions === %1").arg(apn(remote));
    clearNotifications();
}

void GetuiSDK::registerRemoteNotification() {
    const double version = Application::systemVersionNumber();
    qCInfo(lcConsole).noquote() << QString::number(version, 'f', 6);
    // From 8 on the alert, badge and sound settings are registered with the device; the
    // platform takes both roads as one registration.
    Application::sharedApplication()->registerForRemoteNotifications();
}

void GetuiSDK::didEnterBackground() {
    stopSdk();
}

void GetuiSDK::didBecomeActive() {
    // Does nothing while a client exists, as just after launch. If none could be created then,
    // this tries again with the stored credentials.
    startSdkWith(m_appID, m_appKey, m_appSecret);
}

void GetuiSDK::startSdkWith(const QString &appID, const QString &appKey, const QString &appSecret) {
    // A live client is kept, and the arguments are then ignored: other credentials take effect
    // only after stopSdk().
    if (m_gexinPusher)
        return;
    m_appID = appID;
    m_appKey = appKey;
    m_appSecret = appSecret;
    // The id belongs to the former client; it stays empty until GexinSdkDidRegisterClient()
    // delivers the new one.
    m_clientId.clear();
    QString error;
    m_gexinPusher = GexinSdk::createSdkWithAppId(appID, appKey, appSecret, "0.0.0", this, &error);
}

void GetuiSDK::stopSdk() {
    if (!m_gexinPusher)
        return;
    m_gexinPusher->destroy();
    // Cleared by hand because startSdkWith() takes a non-null pointer for a running client and
    // would refuse to start another.
    m_gexinPusher = nullptr;
    m_clientId.clear();
}

QString GetuiSDK::tokenDescription(const QByteArray &deviceToken) {
    QString out = "<";
    const QByteArray hex = deviceToken.toHex();
    // Eight hex digits are four bytes, so the six bytes 0a 1b 2c 3d 4e 5f become "<0a1b2c3d
    // 4e5f>". An empty token gives "<>".
    for (int i = 0; i < hex.size(); i += 8) {
        if (i)
            out += ' ';
        out += QString::fromLatin1(hex.mid(i, 8));
    }
    return out + '>';
}

QString GetuiSDK::tokenText(const QString &description) {
    QString text = description;
    // Brackets are cut only at the two ends, whereas spaces go everywhere: "<0a1b2c3d 4e5f>"
    // becomes "0a1b2c3d4e5f".
    while (text.startsWith('<') || text.startsWith('>'))
        text.remove(0, 1);
    while (text.endsWith('<') || text.endsWith('>'))
        text.chop(1);
    return text.remove(' ');
}

void GetuiSDK::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken) {
    // Stored even when no client is running, so that the token is at hand when one registers
    // later.
    m_deviceToken = tokenText(tokenDescription(deviceToken));
    if (m_gexinPusher) {
        m_gexinPusher->registerDeviceToken(m_deviceToken);
        // The token itself stays out of the log.
        qCInfo(lcConsole) << "deviceToken registered";
    }
}

// Hands the client an empty token in place of a real one; m_deviceToken keeps its former value.
void GetuiSDK::didFailToRegisterForRemoteNotificationsWithError(const QString &) {
    if (m_gexinPusher)
        m_gexinPusher->registerDeviceToken(QString(""));
}

void GetuiSDK::setDeviceToken(const QString &token) {
    if (m_gexinPusher)
        m_gexinPusher->registerDeviceToken(token);
}

void GetuiSDK::didReceiveRemoteNotification(const QVariantMap &userInfo) {
    clearNotifications();
    qCInfo(lcConsole).noquote() << QString("didReceiveRemoteNotification === %1").arg(apn(userInfo));
}

void GetuiSDK::didReceiveRemoteNotificationWithBlock(const QVariantMap &userInfo) {
    clearNotifications();
    // A missing "aps" or "content-available" reads as an empty string at each step, so the log
    // line is written in any case.
    const QString available = userInfo.value("aps").toMap().value("content-available").toString();
    qCInfo(lcConsole).noquote() << QString("didReceiveRemoteNotificationWithBlock === %1")
                                       .arg(apn(userInfo) +
                                            QString(", [content-available: %1]").arg(available));
}

void GetuiSDK::GexinSdkDidRegisterClient(const QString &clientId) {
    m_clientId = clientId;
    // The token may have arrived before this client registered, or been given to one since
    // stopped, so it is passed on again here.
    if (!m_deviceToken.isEmpty())
        setDeviceToken(m_deviceToken);
    // stopSdk() clears only the member, so this stored copy remains while the client is stopped.
    UserDefaults::standardUserDefaults()->setObject(clientId, DefaultsKeys::clientId);
}

void GetuiSDK::GexinSdkDidReceivePayload(const QString &payloadId, const QString &) {
    m_payloadId = payloadId;
    // Without a client the data is empty, and the notification below still goes out, but with no
    // record.
    const QByteArray data = m_gexinPusher ? m_gexinPusher->retrivePayloadById(payloadId) : QByteArray();
    PushRecord push;
    if (!data.isEmpty()) {
        const QJsonDocument json = QJsonDocument::fromJson(data);
        // Text that is not valid JSON, or is an array, fails isObject() and is passed on as a null
        // value.
        push.reset(
            Model::initModelFromDictionary<Push>(json.isObject() ? QJsonValue(json.object()) : QJsonValue()));
        qCInfo(lcConsole).noquote() << QString("record === %1").arg(QString::fromUtf8(data));
    }
    // Posted for every payload, so receivers must be ready for an invalid QVariant.
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::receivePushMessage,
                                                              push ? QVariant::fromValue(push) : QVariant());
}

void GetuiSDK::GexinSdkDidSendMessage(const QString &messageId, int result) {
    qCInfo(lcConsole).noquote()
        << QString("GexinSdkDidSendMessage === %1")
               .arg(QString("Received sendmessage:%1 result:%2").arg(messageId).arg(result));
}
