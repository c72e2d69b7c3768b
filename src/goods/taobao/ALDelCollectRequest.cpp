#include "goods/taobao/ALDelCollectRequest.h"

#include "framework/SessionChanges.h"

void ALDelCollectRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/cancelbccollect/v1");
}

Request::ChangeNote ALDelCollectRequest::noteOfChange() const {
    return SessionChanges::noting(SessionChanges::CollectedGoods, openiid(), false);
}
