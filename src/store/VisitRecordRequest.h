#pragma once
#include "framework/BaseRequest.h"

// The store's visit counts: GET "/dt/fluxcount/v1", token form, no fields of its own.
class VisitRecordRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/fluxcount/v1"));
    }
    QString sign() override { return signTokenForm(); }
};
