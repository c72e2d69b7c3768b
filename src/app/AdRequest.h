#pragma once
#include "framework/BaseRequest.h"

// The launch-advert call, GET "/dt/ydimg/v1", unsigned (the base's sign still sends the open id,
// member id and store id of a signed-in user). Reply key: "imgurl", the advert picture's address.
class AdRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
};
