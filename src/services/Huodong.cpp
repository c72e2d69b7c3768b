/*
 * Fills an activity from a push message and builds its page and share links. Both links carry the
 * same id, member id and site id; the share link adds "method=share". The user's ids are read when
 * formLinks() runs, so a later sign-in changes nothing until it runs again.
 */
#include "services/Huodong.h"

#include <QUrl>

#include "framework/AppSettings.h"
#include "framework/UserInfo.h"
#include "services/Push.h"

namespace {
// An absent value reads "(null)", as the server has always received it.
QString part(const QString &value) {
    // Percent-encoding leaves only ASCII, so the Latin-1 conversion loses nothing.
    return value.isNull() ? QStringLiteral("(null)") : QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

void Huodong::loadWithPush(const Push *push) {
    if (!push)
        return;
    setLtitle(push->dLTitle());
    setTitle(push->dTitle2());
    setImageurl(push->dImgurl());
    setShareimgurl(push->dSimgurl());
    setId(push->dId());
    setHddate(push->dDate());
    setContent(push->dContent());
    // Comes after setId(), because the links contain the id.
    formLinks();
}

void Huodong::formLinks() {
    QString memberid, siteid;
    if (UserInfo *user = UserInfo::sharedInstance()) {
        if (user->account())
            memberid = user->account()->memberid();
        if (user->site())
            siteid = user->site()->siteid();
    }
    const QString host = "http://" + AppSettings::webHost();
    // All values go in with one arg() call: chained calls could take the "%20" of an encoded space
    // for a place marker. Id "7" with nobody signed in gives "id=7&memberid=(null)&siteid=(null)".
    const QString values =
        QString("id=%1&memberid=%2&siteid=%3").arg(part(id()), part(memberid), part(siteid));
    setShareurl(host + "/kbh/kbhdetail.htm?method=share&" + values);
    setLinkurl(host + "/kbh/kbhdetail.htm?" + values);
}
