#pragma once
#include <QList>
#include <QString>

#include "framework/BaseViewController.h"
#include "platform/ui/MessageComposeViewController.h"

class ShareButton;

// What the store and goods share screens have in common: the seven channel buttons (tags 1-7:
// WeChat chat, timeline, QQ friend, QZone, Weibo, SMS, copy), the SMS composer and the one-time
// tip, on a white page. Each screen gives its own texts in linkContent().
class ShareLinkViewController : public BaseViewController, public MessageComposeViewControllerDelegate {
    Q_OBJECT
public:
    explicit ShareLinkViewController(QObject *parent = nullptr);

    // The channel codes the share records use, by tag (empty outside 1-6).
    static QString channelCode(int tag);
    // The SMS text's address: "http://" is put in front only of one without a scheme.
    static QString smsAddress(const QString &address);

    // What a share sends: the link card (title, description, picture, address), the timeline's
    // title, the SMS text and the object handed to the share kit with it.
    struct LinkContent {
        QString title, description, timelineTitle, icon, link, smsBody;
        QObject *object = nullptr;
    };
    virtual LinkContent linkContent() = 0;

    QList<ShareButton *> shareButtons() const;
    // What a tap says when the record holds no link to share.
    static QString noLinkMessage();
    // The action of all seven buttons: the tapped button's tag picks the channel.
    void share(ShareButton *sender);
    // Opens the SMS composer with the body; nothing at all when the device cannot send texts.
    void showMessageView(const QString &body);
    MessageComposeViewController *composer() const { return m_compose; }
    void messageComposeViewController(MessageComposeViewController *controller, Result result) override;

    ShareButton *b1 = nullptr;
    ShareButton *b2 = nullptr;
    ShareButton *b3 = nullptr;
    ShareButton *b4 = nullptr;
    ShareButton *b5 = nullptr;
    ShareButton *b6 = nullptr;
    ShareButton *b7 = nullptr;

protected:
    void viewDidLoad() override;
    // Puts the seven buttons in two rows of four from `top`.
    void addShareButtons(int top);
    // Copies the text and says so.
    static void copyLink(const QString &link);
    // The tip of this screen, while its flag is unset (never two of the same key).
    void showTip(const QString &key);
    // A sent SMS: the record of this screen's share.
    virtual void smsSent() = 0;

private:
    MessageComposeViewController *m_compose = nullptr;
};
