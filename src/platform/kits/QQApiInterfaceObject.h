/*
 * Holds the message a share request carries and the codes it can return. A news object is built by
 * one of two factories, wrapped by reqWithContent and handed to QQApiInterface.
 */
#pragma once
#include <QByteArray>
#include <QString>

// The QQ kit's share messages and send results.
enum QQApiSendResultCode {
    // The numbers matter: scripted integers are cast straight to this enum, and an unscripted send
    // yields 0.
    EQQAPISENDSUCESS = 0,
    EQQAPIQQNOTINSTALLED = 1,
    EQQAPIQQNOTSUPPORTAPI = 2,
    EQQAPIMESSAGETYPEINVALID = 3,
    EQQAPIMESSAGECONTENTNULL = 4,
    EQQAPIMESSAGECONTENTINVALID = 5,
    EQQAPIAPPNOTREGISTED = 6,
    EQQAPIAPPSHAREASYNC = 7,
    EQQAPIQZONENOTSUPPORTTEXT = 10000,
    EQQAPIQZONENOTSUPPORTIMAGE = 10001,
};

struct QQApiNewsObject {
    // The factories fill the fields by position, so their order must not change.
    QString url;
    QString title;
    QString description;
    QString previewImageURL;
    QByteArray previewImageData;

    // The overloads differ in the last argument, so a bare string literal there is ambiguous.
    static QQApiNewsObject objectWithURL(const QString &url, const QString &title, const QString &description,
                                         const QString &previewImageURL) {
        return {url, title, description, previewImageURL, {}};
    }
    static QQApiNewsObject objectWithURL(const QString &url, const QString &title, const QString &description,
                                         const QByteArray &previewImageData) {
        return {url, title, description, {}, previewImageData};
    }
};

struct SendMessageToQQReq {
    QQApiNewsObject message;
    static SendMessageToQQReq reqWithContent(const QQApiNewsObject &content) { return {content}; }
};
