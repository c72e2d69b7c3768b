#pragma once
#include <QObject>

#include "platform/kits/WXApiObject.h"

// WeChat sign-in: sends WeChat's authorisation request. Its answer is only logged, so no
// "LoginCallBack" comes of it.
class WXLogin : public QObject, public WXApiDelegate {
    Q_OBJECT
public:
    explicit WXLogin(QObject *parent = nullptr);
    void login();

    void onReq(const WXBaseReq &req) override;
    void onResp(const WXBaseResp &resp) override;
};
