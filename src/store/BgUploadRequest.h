#pragma once
#include "store/PictureUploadRequest.h"

// Uploads the store's background; the reply names its address in "bgurl".
class BgUploadRequest : public PictureUploadRequest {
    Q_OBJECT
public:
    using PictureUploadRequest::PictureUploadRequest;
    void loadRequest() override;
    ChangeNote noteOfChange() const override;
};
