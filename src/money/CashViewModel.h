#pragma once
#include "framework/BaseViewModel.h"

class CashRequest;
class Response;

// The withdrawal application, one at a time. A call whose outcome is unknown (no readable
// reply) says so, since the application may still have reached the server. The outcome is
// shown even when the screen has gone meanwhile.
class CashViewModel : public BaseViewModel {
    Q_OBJECT
public:
    static constexpr const char *kUnknownOutcome = "网络异常，提现结果未知，请先查看提现记录。";

    explicit CashViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    CashRequest *cashRequest() const { return m_cashRequest; }
    Response *cashResponse() const { return m_cashResponse; }
    bool applying() const;
    // Sends the application unless one runs; true when sent.
    bool apply(const QString &bankid, const QString &amount);
    // For a screen going away: while an application runs, this view model stays (held by the
    // application object) until its outcome has been shown, then goes.
    void outliveScreenIfApplying();

protected:
    void loadSceneModel() override;

private:
    CashRequest *m_cashRequest = nullptr;
    Response *m_cashResponse = nullptr;
};
