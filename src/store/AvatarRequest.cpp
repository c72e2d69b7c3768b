#include "store/AvatarRequest.h"

#include "framework/ModelMapper.h"
#include "framework/UserInfo.h"

void AvatarRequest::loadRequest() {
    PictureUploadRequest::loadRequest();
    setPATH(QStringLiteral("/dt/avatar/upload/v1"));
}

Request::ChangeNote AvatarRequest::noteOfChange() const {
    // A reply that names no address stored nothing the app could show.
    return [](const QJsonObject &reply) {
        const QString url = ModelMapper::toText(reply.value(QStringLiteral("avatar")));
        if (!url.isEmpty())
            UserInfo::modifyAvatar(url);
    };
}
