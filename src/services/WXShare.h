#pragma once
#include "platform/kits/WXApiObject.h"
#include "platform/ui/AlertView.h"
#include "services/TShare.h"

class Share;

// Shares a link to a WeChat chat (scene 0) or the timeline (scene 1). Making one registers the
// app with the WeChat kit.
class WXShare : public TShare, public WXApiDelegate {
    Q_OBJECT
public:
    explicit WXShare(QObject *parent = nullptr);

    // Goods variant: `goods` is any record with `itemid` and `title`, or none for the store.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &icon,
                         const QString &url, QObject *goods);
    // Icon share variant.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &icon,
                         const QString &url, const Share &share);
    // App share variant: the app's own icon as thumbnail.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &url,
                         const Share &Share);

    void onResp(const WXBaseResp &resp) override;

private:
    struct Hook {
        QString itemid, title, imgurl;
    };
    bool checkInstalled();
    void send(int scene, const QString &title, const QString &description, const QImage &thumb,
              const QString &url, const Hook &hook);
    void sendWithFetchedIcon(int scene, const QString &title, const QString &description, const QString &icon,
                             const QString &url, const Hook &hook);
};
