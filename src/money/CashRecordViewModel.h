/*
 * Holds the request, the response and the last page of withdrawal records. loadPage() starts a
 * call, and cashRecordArrayChanged tells when its page has been stored.
 */
#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/CashRecordArray.h"

class CashRecordRequest;
class Response;

// The withdrawal applications page by page; `cashRecordArray` is the last page received.
class CashRecordViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(CashRecordArray *cashRecordArray READ cashRecordArray NOTIFY cashRecordArrayChanged)
public:
    explicit CashRecordViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    CashRecordRequest *cashRecordRequest() const { return m_cashRecordRequest; }
    Response *cashRecordResponse() const { return m_cashRecordResponse; }
    CashRecordArray *cashRecordArray() const { return m_cashRecordArray; }
    // Asks for a page (above 0).
    void loadPage(int page);

signals:
    // Emitted after the new page is stored, so the getter already returns it.
    void cashRecordArrayChanged(CashRecordArray *cashRecordArray);

protected:
    void loadSceneModel() override;

private:
    // Null until loadSceneModel() runs.
    CashRecordRequest *m_cashRecordRequest = nullptr;
    Response *m_cashRecordResponse = nullptr;
    // Turns null by itself if the page is deleted elsewhere.
    QPointer<CashRecordArray> m_cashRecordArray;
};
