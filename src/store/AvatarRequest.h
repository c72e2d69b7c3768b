#pragma once
#include "store/PictureUploadRequest.h"

// Uploads the store's avatar; the reply names its address in "avatar".
class AvatarRequest : public PictureUploadRequest {
    Q_OBJECT
public:
    using PictureUploadRequest::PictureUploadRequest;
    void loadRequest() override;
    ChangeNote noteOfChange() const override;
};
