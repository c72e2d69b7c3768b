#pragma once
#include "framework/BaseRequest.h"

// The unread counts, GET "/dt/getsysmsg/v1", token form. Reply keys: "ordernum" (new orders),
// "infonum" (unread notices).
class NoticeRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};
