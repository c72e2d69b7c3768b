/*
 * Holds the request, its response and the last record for the visit screen, which sends the
 * request and waits for visitRecordChanged.
 */
#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "store/VisitRecord.h"

class Response;
class VisitRecordRequest;

// Loads the visit counts once; `visitRecord` is the last reply read.
class VisitRecordViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(VisitRecord *visitRecord READ visitRecord NOTIFY visitRecordChanged)
public:
    explicit VisitRecordViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    // Null until loadSceneModel has run, as is the response.
    VisitRecordRequest *visitRecordRequest() const { return m_visitRecordRequest; }
    Response *visitRecordResponse() const { return m_visitRecordResponse; }
    VisitRecord *visitRecord() const { return m_visitRecord; }
    void initModelFromDictionary(const QJsonObject &reply);

signals:
    void visitRecordChanged(VisitRecord *visitRecord);

protected:
    void loadSceneModel() override;

private:
    VisitRecordRequest *m_visitRecordRequest = nullptr;
    Response *m_visitRecordResponse = nullptr;
    // Guarded, so visitRecord() gives null before the first reply and once the record is
    // destroyed.
    QPointer<VisitRecord> m_visitRecord;
};
