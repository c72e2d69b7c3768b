/*
 * Plain value types that carry a Weibo sign-in or share to WeiboSDK and its outcome back. Both
 * bases are polymorphic, so code holding a base reference can find the concrete type with
 * dynamic_cast, as sendRequest does. A share can carry sign-in data both ways: authInfo in the
 * request, authResponse in the response.
 */
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

// The Weibo kit's requests and responses.
enum WeiboSDKResponseStatusCode {
    WeiboSDKResponseStatusCodeSuccess = 0,
    WeiboSDKResponseStatusCodeUserCancel = -1,
    WeiboSDKResponseStatusCodeSentFail = -2,
    WeiboSDKResponseStatusCodeAuthDeny = -3,
};

struct WBBaseRequest {
    virtual ~WBBaseRequest() = default;
    QVariantMap userInfo;
};

struct WBAuthorizeRequest : WBBaseRequest {
    QString redirectURI;
    QString scope;
    static WBAuthorizeRequest request() { return {}; }
};

struct WBImageObject {
    QByteArray imageData;
};

struct WBMessageObject {
    QString text;
    std::optional<WBImageObject> imageObject;
    static WBMessageObject message() { return {}; }
};

struct WBSendMessageToWeiboRequest : WBBaseRequest {
    WBMessageObject message;
    std::optional<WBAuthorizeRequest> authInfo;
    QString access_token;
    static WBSendMessageToWeiboRequest requestWithMessage(const WBMessageObject &message,
                                                          const std::optional<WBAuthorizeRequest> &authInfo,
                                                          const QString &access_token) {
        WBSendMessageToWeiboRequest r;
        r.message = message;
        r.authInfo = authInfo;
        r.access_token = access_token;
        return r;
    }
};

struct WBBaseResponse {
    virtual ~WBBaseResponse() = default;
    // An int rather than the enum, so a code outside the four named ones passes through unchanged.
    int statusCode = WeiboSDKResponseStatusCodeSuccess;
    QVariantMap userInfo;
    QVariantMap requestUserInfo;
};

struct WBAuthorizeResponse : WBBaseResponse {
    QString userID;
    QString accessToken;
    QDateTime expirationDate;
};

struct WBSendMessageToWeiboResponse : WBBaseResponse {
    // Filled only when the reply carried an access token or a user ID, so test it before reading.
    std::optional<WBAuthorizeResponse> authResponse;
};

class WeiboSDKDelegate {
public:
    virtual ~WeiboSDKDelegate() = default;
    virtual void didReceiveWeiboRequest(const WBBaseRequest &request) {}
    // WeiboSDK::handleOpenURL passes a local object, so copy whatever must outlive this call.
    virtual void didReceiveWeiboResponse(const WBBaseResponse &response) = 0;
};

Q_DECLARE_METATYPE(WBAuthorizeResponse)
