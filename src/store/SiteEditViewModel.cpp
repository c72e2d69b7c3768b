/*
 * Sends the four store changes and turns each outcome into a Response and result fields.
 * loadSceneModel has to run first: it creates the request and response pairs and ties each to one
 * apply method through watch. The upload and edit methods then only fill a request and send it;
 * the outcome comes later as a state change. An upload whose reply carries no address is turned
 * into a failure, although the request itself succeeded.
 */
#include "store/SiteEditViewModel.h"

#include <QJsonValue>

#include "framework/ModelMapper.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "store/AvatarRequest.h"
#include "store/BgEditRequest.h"
#include "store/BgUploadRequest.h"
#include "store/SiteEditRequest.h"
#include "store/SitePictureUpload.h"
#include "widgets/HUD.h"

namespace {
QVariant replyText(const QJsonObject &reply, const char *key) {
    const QJsonValue value = reply.value(QLatin1String(key));
    // A missing key and a JSON null both give an invalid QVariant, which keeps "no value" apart
    // from an empty text.
    if (value.isUndefined() || value.isNull())
        return {};
    return ModelMapper::toText(value);
}
} // namespace

void SiteEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_siteEditRequest = Request::create<SiteEditRequest>(this);
    m_siteEditResponse = Response::response(this);
    m_avatarRequest = Request::create<AvatarRequest>(this);
    m_avatarResponse = Response::response(this);
    m_bgUploadRequest = Request::create<BgUploadRequest>(this);
    m_bgUploadResponse = Response::response(this);
    m_bgEditRequest = Request::create<BgEditRequest>(this);
    m_bgEditResponse = Response::response(this);
    // watch captures these pointers by value, so it can be called only once the requests and
    // responses exist.
    watch(m_siteEditRequest, m_siteEditResponse, &SiteEditViewModel::applySiteEdit);
    watch(m_avatarRequest, m_avatarResponse, &SiteEditViewModel::applyAvatar);
    watch(m_bgUploadRequest, m_bgUploadResponse, &SiteEditViewModel::applyBgUpload);
    watch(m_bgEditRequest, m_bgEditResponse, &SiteEditViewModel::applyBgEdit);
}

// A failed request fills its response and shows it in the HUD; a succeeded one runs its apply
// method. Other states pass without effect.
void SiteEditViewModel::watch(Request *request, Response *response, void (SiteEditViewModel::*apply)()) {
    observe(request, &Request::stateChanged, this, [this, request, response, apply](int) {
        if (request->failed()) {
            response->initModelFailed(request, this);
            HUD::error(response);
        } else if (request->succeed()) {
            (this->*apply)();
        }
    });
}

bool SiteEditViewModel::uploadAvatar(const QImage &cropped) {
    UploadFile *file = SitePictureUpload::avatarFile(cropped);
    if (!file)
        return false;
    m_avatarRequest->setFile(file);
    SEND_NO_CACHE_ACTION(m_avatarRequest);
    return true;
}

bool SiteEditViewModel::uploadBg(const QImage &cropped) {
    UploadFile *file = SitePictureUpload::bgFile(cropped);
    if (!file)
        return false;
    m_bgUploadRequest->setFile(file);
    SEND_NO_CACHE_ACTION(m_bgUploadRequest);
    return true;
}

void SiteEditViewModel::editBg(const QString &bgurl) {
    m_bgEditRequest->setBgurl(bgurl);
    SEND_NO_CACHE_ACTION(m_bgEditRequest);
}

void SiteEditViewModel::applySiteEdit() {
    const QJsonObject reply = m_siteEditRequest->output();
    // Set before `success`, so that its observers read the grant of this very reply.
    const QJsonValue hashb = reply.value(QStringLiteral("hashb"));
    setHashb(hashb.isUndefined() || hashb.isNull() ? QVariant()
                                                   : QVariant(ModelMapper::readsAsOne(hashb) ? 1 : 0));
    setHbamount(replyText(reply, "hbamount"));
    m_siteEditResponse->initModelFromDictionary(reply);
}

// An upload that names no address has stored nothing the app could show.
void SiteEditViewModel::failUpload(Request *request, Response *response) {
    // The reply is loaded first and its message and success flag are overwritten afterwards; in
    // the other order the reply could put its own values back.
    response->initModelFromDictionary(request->output());
    response->setMsg(QStringLiteral("上传失败，请重试。"));
    response->setSuccess(false);
    setMsg(response->msg());
    setSuccess(false);
    HUD::msg(response->msg());
}

void SiteEditViewModel::applyAvatar() {
    const QString url = replyText(m_avatarRequest->output(), "avatar").toString();
    if (url.isEmpty())
        return failUpload(m_avatarRequest, m_avatarResponse);
    // The response is filled before the address is assigned, so observers of the avatar already
    // find it up to date.
    m_avatarResponse->initModelFromDictionary(m_avatarRequest->output());
    setAvatar(url);
}

void SiteEditViewModel::applyBgUpload() {
    const QString url = replyText(m_bgUploadRequest->output(), "bgurl").toString();
    if (url.isEmpty())
        return failUpload(m_bgUploadRequest, m_bgUploadResponse);
    m_bgUploadResponse->initModelFromDictionary(m_bgUploadRequest->output());
    setBgurl(url);
}

// Ends in the same field as a background upload, so observers of bgurl handle a chosen cover and
// an uploaded picture alike.
void SiteEditViewModel::applyBgEdit() {
    m_bgEditResponse->initModelFromDictionary(m_bgEditRequest->output());
    // The address sent, whatever the reply holds.
    setBgurl(m_bgEditRequest->bgurl());
}
