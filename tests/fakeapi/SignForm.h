#pragma once
#include <QString>

// How a path's request class signs its calls, so the server can check them.
enum class SignForm {
    Token,        // token "openid" openid "timestamp" ts "version" v token
    Login,        // K "timestamp" ts "userid" userid "version" v K
    OutsideLogin, // K "timestamp" ts "version" v K
    Mobile,       // K "mobile" mobile "timestamp" ts "version" v K
    None,         // unsigned (the launch advert)
};

// The form the app's request class for `path` uses (token form unless listed otherwise).
SignForm signFormForPath(const QString &path);
