#pragma once
#include <QPointer>

#include "framework/BaseRequest.h"
#include "framework/UploadFile.h"

// A multipart POST carrying one picture as the part "file"; the common parameters and the
// signature go along as form fields.
class PictureUploadRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }

    UploadFile *file() const { return m_file; }
    void setFile(UploadFile *file);
    QMap<QString, UploadFile *> requestFiles() const override;

private:
    QPointer<UploadFile> m_file;
};
