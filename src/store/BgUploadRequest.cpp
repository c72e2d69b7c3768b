#include "store/BgUploadRequest.h"

void BgUploadRequest::loadRequest() {
    PictureUploadRequest::loadRequest();
    setPATH(QStringLiteral("/dt/bg/upload/v1"));
}
