#pragma once
#include "framework/BaseViewModel.h"

class BankDelRequest;
class Response;

// Deletes a bound card: set `bankid` of `bankDelRequest`, call deleteCard, watch `success` of
// `bankDelResponse`. One delete at a time.
class BankEditViewModel : public BaseViewModel {
    Q_OBJECT
public:
    explicit BankEditViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    BankDelRequest *bankDelRequest() const { return m_bankDelRequest; }
    Response *bankDelResponse() const { return m_bankDelResponse; }
    bool deleting() const;
    // Sends the delete for `bankid` unless one is running or the id is blank; true when sent.
    bool deleteCard(const QString &bankid);

protected:
    void loadSceneModel() override;

private:
    BankDelRequest *m_bankDelRequest = nullptr;
    Response *m_bankDelResponse = nullptr;
};
