#pragma once
#include <QJsonObject>
#include <QString>

// A user the local API server knows, with the access token of the sign-in.
struct FakeUser {
    QString openid;
    QString accesstoken;
    QString mobile; // also the user id of the password sign-in
    QString password;
    QJsonObject site;    // "siteid", "sitedomain", "shopname", "slogan", "bgurl"
    QJsonObject account; // "memberid", "mobile", "email", "avatar", "cardid", "realname", "weixin"
    int state = 1;
};
