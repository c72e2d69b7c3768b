/*
 * Holds the outcome of one server call, from the blank defaults a subclass builds on to leaving
 * the shared transfer at destruction.
 */
#include "framework/Request.h"

#include <QMetaProperty>
#include <QNetworkReply>

#include "framework/SharedTransfer.h"
#include "framework/UserInfo.h"

Request::~Request() {
    // Its transfer ends without a word, unless another call still waits for it.
    if (SharedTransfer *transfer = SharedTransfer::of(m_op))
        transfer->leave(this);
}

void Request::loadRequest() {
    m_output.reset();
    setDiscription(QString(""));
    setProgress(0);
    setFreezable(false);
    setHOST(QString(""));
    setPATH(QString(""));
    setMETHOD(QStringLiteral("GET"));
}

void Request::setOutput(const std::optional<QJsonObject> &output) {
    m_output = output;
    // Sends output() rather than the optional, so listeners get an empty object when the reply is
    // cleared.
    emit outputChanged(this->output());
}

QStringList Request::getPropertyList(const QMetaObject *cls) {
    QStringList names;
    if (!cls)
        return names;
    // Starting at propertyOffset() skips inherited properties: with 12 inherited and 3 declared,
    // the loop reads indexes 12 to 14.
    for (int i = cls->propertyOffset(); i < cls->propertyCount(); ++i)
        names << QString::fromLatin1(cls->property(i).name());
    return names;
}

bool Request::sentInAnotherSession() const {
    return m_sentSession != UserInfo::sessionToken() || m_sentSessionSerial != UserInfo::sessionSerial();
}
