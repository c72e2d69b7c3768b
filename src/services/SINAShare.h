#pragma once
#include "platform/kits/WBObjects.h"
#include "services/TShare.h"

class Share;

// Shares a link to Weibo and receives every reply of the Weibo kit, authorisations included:
// a granted authorisation is posted as "LoginCallBack" with its WBAuthorizeResponse. Making one
// registers the app key with the Weibo kit.
class SINAShare : public TShare, public WeiboSDKDelegate {
    Q_OBJECT
public:
    explicit SINAShare(QObject *parent = nullptr);
    ~SINAShare() override;

    QString wbtoken() const { return m_wbtoken; }
    QString wbCurrentUserID() const { return m_wbCurrentUserID; }

    // Goods variant: the icon's picture goes with the text when there is one. The scene is not used.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &icon,
                         const QString &url, QObject *goods);
    // Plain share variant: text only.
    void sendLinkContent(int scene, const QString &title, const QString &description, const QString &url,
                         const Share &share);

    // The text sent: the description, then the link ("http://" put between unless it has a scheme).
    static QString messageText(const QString &description, const QString &url);

    void didReceiveWeiboResponse(const WBBaseResponse &response) override;

private:
    void send(const QString &text, const std::optional<QByteArray> &image, const QString &itemid,
              const QString &title, const QString &imgurl);

    QString m_wbtoken;
    QString m_wbCurrentUserID;
};
