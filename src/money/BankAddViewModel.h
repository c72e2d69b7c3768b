#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/BankInfoArray.h"

class BankAddRequest;
class BankInfoRequest;
class Response;

// Binding a card: the banks on offer (the stored copy first, then the server's first page, which
// is stored again) and the save call, one save at a time.
class BankAddViewModel : public BaseViewModel {
    Q_OBJECT
    SF_OWNED_PROPERTY(BankInfoArray, bankInfoArray, setBankInfoArray)
public:
    explicit BankAddViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}
    // A save whose answer never came (or could not be read): the card may have been saved. The
    // card list on the income screen asks again when it shows.
    static constexpr const char *kUnknownOutcome = "网络异常，绑定结果未知，请返回查看银行卡列表。";

    BankInfoRequest *bankInfoRequest() const { return m_bankInfoRequest; }
    Response *bankInfoResponse() const { return m_bankInfoResponse; }
    BankAddRequest *bankAddRequest() const { return m_bankAddRequest; }
    Response *bankAddResponse() const { return m_bankAddResponse; }

    bool saving() const;
    // Sends the save unless one is running; true when sent.
    bool save(const QString &cardno, const QString &bankcode);

protected:
    void loadSceneModel() override;

private:
    BankInfoRequest *m_bankInfoRequest = nullptr;
    Response *m_bankInfoResponse = nullptr;
    BankAddRequest *m_bankAddRequest = nullptr;
    Response *m_bankAddResponse = nullptr;
    bool m_liveBanks = false;
};
