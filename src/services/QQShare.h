#pragma once
#include "platform/kits/QQApiInterfaceObject.h"
#include "platform/ui/AlertView.h"
#include "services/TShare.h"

class Share;
class TencentOAuth;

// Shares a link to a QQ friend (scene 0) or QZone (any other scene). Making one registers the
// app with the QQ kit.
class QQShare : public TShare {
    Q_OBJECT
public:
    explicit QQShare(QObject *parent = nullptr);
    ~QQShare() override;

    TencentOAuth *tencentOAuth() const { return m_tencentOAuth; }

    // Goods variant: the icon's address itself goes as preview.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &icon,
                         const QString &url, QObject *goods);
    // Icon share variant: the icon fetched, 80 by 80, as JPEG.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &icon,
                         const QString &url, const Share &share);
    // Plain share variant: the app's icon as preview.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &url,
                         const Share &share);

    // The text of the alert for a send result; empty when nothing is shown.
    static QString resultMessage(int result);

private:
    struct Hook {
        QString itemid, title, imgurl;
    };
    bool checkInstalled();
    void send(int scene, const QQApiNewsObject &news, const Hook &hook);

    TencentOAuth *m_tencentOAuth;
};
