#pragma once
#include <QImage>
#include <QVariant>

#include "framework/BaseViewModel.h"

class AvatarRequest;
class BgEditRequest;
class BgUploadRequest;
class Request;
class Response;
class SiteEditRequest;

// Changes the user's store: its information, the avatar and background uploads and the
// choice of a built-in cover. Screens fill a request, send it and observe the result fields,
// which report every assignment. It never touches the user record itself.
class SiteEditViewModel : public BaseViewModel {
    Q_OBJECT
    SF_PROPERTY(QString, avatar, setAvatar)
    SF_PROPERTY(QString, bgurl, setBgurl)
    // The reply's "hashb" read as a truth value (1, true, "1"); invalid when the reply had none.
    SF_PROPERTY(QVariant, hashb, setHashb)
    // The reply's "hbamount" as its text; invalid when the reply had none.
    SF_PROPERTY(QVariant, hbamount, setHbamount)
public:
    explicit SiteEditViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    SiteEditRequest *siteEditRequest() const { return m_siteEditRequest; }
    Response *siteEditResponse() const { return m_siteEditResponse; }
    AvatarRequest *avatarRequest() const { return m_avatarRequest; }
    Response *avatarResponse() const { return m_avatarResponse; }
    BgUploadRequest *bgUploadRequest() const { return m_bgUploadRequest; }
    Response *bgUploadResponse() const { return m_bgUploadResponse; }
    BgEditRequest *bgEditRequest() const { return m_bgEditRequest; }
    Response *bgEditResponse() const { return m_bgEditResponse; }

    // Prepare a cropped picture and upload it; false (nothing sent) for a null picture.
    bool uploadAvatar(const QImage &cropped);
    bool uploadBg(const QImage &cropped);
    // Makes the cover the background.
    void editBg(const QString &bgurl);

protected:
    void loadSceneModel() override;

private:
    void watch(Request *request, Response *response, void (SiteEditViewModel::*apply)());
    void applySiteEdit();
    void applyAvatar();
    void applyBgUpload();
    void applyBgEdit();
    void failUpload(Request *request, Response *response);

    SiteEditRequest *m_siteEditRequest = nullptr;
    Response *m_siteEditResponse = nullptr;
    AvatarRequest *m_avatarRequest = nullptr;
    Response *m_avatarResponse = nullptr;
    BgUploadRequest *m_bgUploadRequest = nullptr;
    Response *m_bgUploadResponse = nullptr;
    BgEditRequest *m_bgEditRequest = nullptr;
    Response *m_bgEditResponse = nullptr;
};
