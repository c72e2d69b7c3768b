#pragma once
#include <QObject>

#include "platform/kits/TencentOAuth.h"

// The one delegate of the QQ kit. It turns the kit's answers into notifications with itself as
// object: "loginSuccessed", "loginFailed", "getUserInfoResponse" and "kCloseWnd".
class sdkCall : public QObject, public TencentSessionDelegate {
    Q_OBJECT
public:
    static sdkCall *getinstance();

    TencentOAuth *oauth() const { return m_oauth; }

    void tencentDidLogin() override;
    void tencentDidNotLogin(bool cancelled) override;
    void tencentDidNotNetWork() override;
    void getUserInfoResponse(const QVariantMap &response) override;
    void tencentOAuth(TencentOAuth *oauth, QObject *doCloseViewController) override;
    bool tencentNeedPerformIncrAuth(TencentOAuth *, const QStringList &) override { return true; }
    bool tencentNeedPerformReAuth(TencentOAuth *) override { return true; }

private:
    sdkCall();
    TencentOAuth *m_oauth;
};
