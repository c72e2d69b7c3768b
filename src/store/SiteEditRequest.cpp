/*
 * Sets the path of the store edit request and builds the note that writes the submitted texts into
 * the shared user record.
 */
#include "store/SiteEditRequest.h"

#include "framework/UserInfo.h"

void SiteEditRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/profile/modify/v1"));
}

Request::ChangeNote SiteEditRequest::noteOfChange() const {
    return [shopname = shopname(), slogan = slogan(), weixin = weixin()](const QJsonObject &) {
        // A field not sent is kept by the server, and so by the record.
        const UserInfo *user = UserInfo::sharedInstance();
        const Site *site = user ? user->site() : nullptr;
        const Account *account = user ? user->account() : nullptr;
        // Null, not empty, marks a field as unsent: an empty slogan replaces the held one, while a
        // null slogan keeps it.
        const auto sentOr = [](const QString &sent, const QString &held) {
            return sent.isNull() ? held : sent;
        };
        UserInfo::modifyShopname(shopname, sentOr(slogan, site ? site->slogan() : QString()),
                                 sentOr(weixin, account ? account->weixin() : QString()));
    };
}
