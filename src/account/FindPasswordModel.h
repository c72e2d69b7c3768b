#pragma once
#include <QVariant>

#include "framework/BaseViewModel.h"

class FindPasswordRequest;
class Response;
class SmspRequest;

// The password reset's calls: the SMS code and the reset. `smsid` is the "smsid" of the last
// successful code reply (unset until one came).
class FindPasswordModel : public BaseViewModel {
    Q_OBJECT
    SF_PROPERTY(QVariant, smsid, setSmsid)
public:
    using BaseViewModel::BaseViewModel;

    SmspRequest *smspRequest() const { return m_smspRequest; }
    Response *smspResponse() const { return m_smspResponse; }
    FindPasswordRequest *findPasswordRequest() const { return m_findPasswordRequest; }
    Response *findPasswordResponse() const { return m_findPasswordResponse; }

protected:
    void loadSceneModel() override;

private:
    SmspRequest *m_smspRequest = nullptr;
    Response *m_smspResponse = nullptr;
    FindPasswordRequest *m_findPasswordRequest = nullptr;
    Response *m_findPasswordResponse = nullptr;
};
