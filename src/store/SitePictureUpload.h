#pragma once
#include <QImage>

class UploadFile;

// How a cropped picture becomes the store's avatar or background upload, the same for every
// screen that changes them.
class SitePictureUpload {
public:
    // Width to height of the crop frame.
    static constexpr double AvatarRatio = 1.0;
    static constexpr float BgRatio = 1.9048f;

    // Exactly 180 x 180, JPEG quality 0.8, "avatar.jpg". Null for a null picture.
    static UploadFile *avatarFile(const QImage &cropped);
    // 512 x 270 when wider than 1200, else as it is; JPEG quality 0.5, "bg.jpg".
    static UploadFile *bgFile(const QImage &cropped);
};
