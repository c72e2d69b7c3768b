#pragma once
#include "store/ShareLinkViewController.h"

class QLabel;

// Shares the user's own store as a link: a card of the store (avatar, name, slogan) above the
// seven channel buttons. Every tap reads the signed-in user record afresh.
class ShareShopViewController : public ShareLinkViewController {
    Q_OBJECT
public:
    explicit ShareShopViewController(QObject *parent = nullptr);

    // The texts of the store share, from the signed-in user record.
    static QString storeTitle();
    static QString storeDescription();
    static QString storeSmsBody();

    LinkContent linkContent() override;

    QLabel *avatarView = nullptr;
    QLabel *shopnameView = nullptr;
    QLabel *sloganView = nullptr;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void smsSent() override;
};
