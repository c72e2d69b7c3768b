#include "store/AvatarRequest.h"

void AvatarRequest::loadRequest() {
    PictureUploadRequest::loadRequest();
    setPATH(QStringLiteral("/dt/avatar/upload/v1"));
}
