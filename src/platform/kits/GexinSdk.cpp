/*
 * Creates a push client, tells its delegate the client id and passes payloads to it. One file-wide
 * pointer names the running client, and deliverPayload reaches the delegate through it. A payload
 * is held in the client under its id until the delegate's side collects it with
 * retrivePayloadById.
 */
#include "platform/kits/GexinSdk.h"

#include "platform/kits/KitStandIn.h"

namespace {
// The QPointer turns null by itself when the client is deleted.
QPointer<GexinSdk> &running() {
    static QPointer<GexinSdk> sdk;
    return sdk;
}
} // namespace

KitStandIn *GexinSdk::standIn() {
    static KitStandIn kit("push", "push");
    return &kit;
}

GexinSdk *GexinSdk::createSdkWithAppId(const QString &appId, const QString &appKey, const QString &appSecret,
                                       const QString &appVersion, GexinSdkDelegate *delegate,
                                       QString *error) {
    KitStandIn *kit = standIn();
    // The secret stays out of the record.
    kit->record("createSdkWithAppId", {{"appId", appId}, {"appKey", appKey}, {"appVersion", appVersion}});
    if (!kit->installed()) {
        if (error)
            *error = "push service unavailable";
        return nullptr;
    }
    auto *sdk = new GexinSdk;
    sdk->m_appId = appId;
    sdk->m_delegate = delegate;
    running() = sdk;
    const QString clientId = kit->answer("clientId").toString();
    if (!clientId.isEmpty()) {
        QPointer<GexinSdk> guard(sdk);
        // Queued so that the caller already holds the returned client when the delegate hears the
        // id. The delegate is checked again on arrival, since destroy may have cleared it in
        // between.
        QMetaObject::invokeMethod(
            sdk,
            [guard, clientId] {
                if (guard && guard->m_delegate)
                    guard->m_delegate->GexinSdkDidRegisterClient(clientId);
            },
            Qt::QueuedConnection);
    }
    return sdk;
}

GexinSdk::~GexinSdk() {
    // A newer client may have taken over the slot, and it must stay registered.
    if (running() == this)
        running() = nullptr;
}

void GexinSdk::destroy() {
    standIn()->record("destroy");
    m_delegate = nullptr;
    if (running() == this)
        running() = nullptr;
    // Deletion waits for the event loop, so a delegate callback may call destroy while the client
    // is still on the call stack.
    deleteLater();
}

void GexinSdk::registerDeviceToken(const QString &deviceToken) {
    m_deviceToken = deviceToken;
    standIn()->record("registerDeviceToken", {{"deviceToken", deviceToken}});
}

QByteArray GexinSdk::retrivePayloadById(const QString &payloadId) {
    standIn()->record("retrivePayloadById", {{"payloadId", payloadId}});
    // take removes the entry, so a second request for the same id gets an empty array.
    return m_payloads.take(payloadId);
}

GexinSdk *GexinSdk::current() {
    return running();
}

bool GexinSdk::deliverPayload(const QString &payloadId, const QByteArray &data) {
    GexinSdk *sdk = running();
    if (!sdk || !sdk->m_delegate)
        return false;
    // Stored before the delegate is told, because it may fetch the payload from inside the
    // callback.
    sdk->m_payloads.insert(payloadId, data);
    sdk->m_delegate->GexinSdkDidReceivePayload(payloadId, sdk->m_appId);
    return true;
}
