/*
 * Scales a cropped picture where needed and packs it as a JPEG upload file, giving null when there
 * is no picture.
 */
#include "store/SitePictureUpload.h"

#include "framework/UploadFile.h"
#include "platform/image/ImageOps.h"
#include "widgets/util/UIUtil.h"

namespace {
UploadFile *jpegFile(const QImage &image, double quality, const QString &fileName) {
    return new UploadFile(ImageOps::jpegData(image, quality), QStringLiteral("file"),
                          QStringLiteral("application/octet-stream"), fileName);
}
} // namespace

UploadFile *SitePictureUpload::avatarFile(const QImage &cropped) {
    if (cropped.isNull())
        return nullptr;
    return jpegFile(UIUtil::OriginImage(cropped, QSizeF(180, 180)), 0.8, QStringLiteral("avatar.jpg"));
}

UploadFile *SitePictureUpload::bgFile(const QImage &cropped) {
    if (cropped.isNull())
        return nullptr;
    // The width compared is in device-independent units: 1800 pixels at a ratio of 2 count as 900
    // and are not scaled. A width of exactly 1200 is kept too.
    const QImage image = cropped.deviceIndependentSize().width() > 1200
                             ? UIUtil::OriginImage(cropped, QSizeF(512, 270))
                             : cropped;
    return jpegFile(image, 0.5, QStringLiteral("bg.jpg"));
}
