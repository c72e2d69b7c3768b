/*
 * Value types for WeChat shares and sign-ins. The virtual destructors make the request and
 * response bases polymorphic, so WXApi::sendReq can tell a share from a sign-in by dynamic_cast,
 * and a delegate can do the same with its response.
 */
#pragma once
#include <QImage>
#include <QString>

// The WeChat kit's messages.
struct WXBaseReq {
    virtual ~WXBaseReq() = default;
};

struct WXWebpageObject {
    QString webpageUrl;
};

struct WXMediaMessage {
    QString title;
    QString description;
    QImage thumbImage;
    WXWebpageObject mediaObject;
    void setThumbImage(const QImage &image) { thumbImage = image; }
};

struct SendMessageToWXReq : WXBaseReq {
    bool bText = false;
    QString text;
    WXMediaMessage message;
    int scene = 0; // 0 chat, 1 timeline
};

struct SendAuthReq : WXBaseReq {
    QString scope;
    QString state;
};

struct WXBaseResp {
    virtual ~WXBaseResp() = default;
    int errCode = 0;
    QString errStr;
};

struct SendMessageToWXResp : WXBaseResp {};

struct SendAuthResp : WXBaseResp {
    QString code;
    QString state;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onReq(const WXBaseReq &req) {}
    // WXApi::handleOpenURL passes a local object, so copy what must outlive the call.
    virtual void onResp(const WXBaseResp &resp) {}
};
