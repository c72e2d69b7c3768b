/*
 * Sends a background picture to its upload path and provides a note that copies the reply's
 * address into the user record.
 */
#include "store/BgUploadRequest.h"

#include "framework/ModelMapper.h"
#include "framework/UserInfo.h"

void BgUploadRequest::loadRequest() {
    PictureUploadRequest::loadRequest();
    setPATH(QStringLiteral("/dt/bg/upload/v1"));
}

Request::ChangeNote BgUploadRequest::noteOfChange() const {
    return [](const QJsonObject &reply) {
        const QString url = ModelMapper::toText(reply.value(QStringLiteral("bgurl")));
        // A reply without an address leaves the present background alone.
        if (!url.isEmpty())
            UserInfo::modifyBg(url);
    };
}
