#pragma once
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/kits/ALBBItemService.h"
#include "platform/kits/ALBBLoginService.h"
#include "platform/kits/TaeObjects.h"

class KitStandIn;

// The Taobao trade kit (stand-in). Scripted answer "init": false makes the start fail.
class TaeSDK : public QObject {
    Q_OBJECT
public:
    static TaeSDK *sharedInstance();

    void asyncInit(std::function<void()> success, std::function<void(const TaeError &)> failedCallback);
    void setAppTag(const QString &tag);
    QString appTag() const { return m_appTag; }

    // The service for one of the kit's interfaces (ALBBLoginService, ALBBItemService).
    template <typename Service> Service *getService();

    bool handleOpenURL(const QUrl &url);

    static QString urlScheme();
    static KitStandIn *standIn();

private:
    QString m_appTag;
    ALBBLoginService m_login;
    ALBBItemService m_item;
};

template <> inline ALBBLoginService *TaeSDK::getService<ALBBLoginService>() {
    return &m_login;
}
template <> inline ALBBItemService *TaeSDK::getService<ALBBItemService>() {
    return &m_item;
}
