#pragma once

class QQShare;
class SINAShare;
class WXShare;

// The app's three share wrappers, made at start-up by the app delegate and kept for the app's
// lifetime; screens never make their own. One that was not handed in is made on first use.
class AppShares {
public:
    static WXShare *wxShare();
    static QQShare *qqShare();
    static SINAShare *sinaShare();
    static void setWxShare(WXShare *share);
    static void setQqShare(QQShare *share);
    static void setSinaShare(SINAShare *share);
};
