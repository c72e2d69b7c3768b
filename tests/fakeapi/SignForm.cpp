/*
 * Turns a request path into its signature form through a hash built once, on the first call; the
 * match is exact and case-sensitive, so a path with a trailing slash gets the token default.
 */
#include "SignForm.h"

#include <QHash>

SignForm signFormForPath(const QString &path) {
    static const QHash<QString, SignForm> forms{
        {"/dt/login/v1", SignForm::Login},
        {"/thirdParty/login/checkLogin", SignForm::OutsideLogin},
        {"/dt/mobile/validate/v1", SignForm::Mobile},
        {"/dt/findpwd/mobile/validate/v1", SignForm::Mobile},
        {"/dt/register2/v1", SignForm::Mobile},
        {"/dt/resetpwd/v1", SignForm::Mobile},
        {"/thirdParty/login/bindMember", SignForm::Mobile},
        {"/dt/ydimg/v1", SignForm::None},
    };
    return forms.value(path, SignForm::Token);
}
