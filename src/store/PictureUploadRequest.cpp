/*
 * Sends one picture by POST and manages the ownership of its file object.
 */
#include "store/PictureUploadRequest.h"

void PictureUploadRequest::loadRequest() {
    BaseRequest::loadRequest();
    setMETHOD(QStringLiteral("POST"));
}

void PictureUploadRequest::setFile(UploadFile *file) {
    // Only a replaced file that this request owns is deleted; setting the same file again, or
    // replacing one with another parent, destroys nothing.
    if (m_file && m_file != file && m_file->parent() == this)
        m_file->deleteLater();
    m_file = file;
    // A file without a parent is adopted and goes with the request.
    if (file && !file->parent())
        file->setParent(this);
}

QMap<QString, UploadFile *> PictureUploadRequest::requestFiles() const {
    // The guarded pointer turns null if the file is destroyed elsewhere; then no part is sent.
    if (!m_file)
        return {};
    return {{QStringLiteral("file"), m_file.data()}};
}
