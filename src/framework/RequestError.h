#pragma once
#include <QMetaType>
#include <QString>

// The error of a request's last transport failure. The description never holds the URL or
// its query, so it can go to the console and to the screen.
struct RequestError {
    Q_GADGET
    Q_PROPERTY(int code MEMBER code)
    Q_PROPERTY(int httpStatus MEMBER httpStatus)
    Q_PROPERTY(QString localizedDescription MEMBER localizedDescription)
public:
    int code = 0;       // QNetworkReply::NetworkError
    int httpStatus = 0; // 0 where no HTTP status arrived
    QString localizedDescription;

    bool isNull() const { return code == 0 && httpStatus == 0; }
};
Q_DECLARE_METATYPE(RequestError)
