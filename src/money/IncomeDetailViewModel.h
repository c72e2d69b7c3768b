/*
 * Declares the source of income pages: loadPage() sends a request, and the reply arrives later
 * through incomeDetailArrayChanged or, on failure, through the response object.
 */
#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/IncomeDetailArray.h"

class IncomeDetailRequest;
class Response;

// The income entries page by page; `incomeDetailArray` is the last page received.
class IncomeDetailViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(IncomeDetailArray *incomeDetailArray READ incomeDetailArray NOTIFY incomeDetailArrayChanged)
public:
    explicit IncomeDetailViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    IncomeDetailRequest *incomeDetailRequest() const { return m_incomeDetailRequest; }
    Response *incomeDetailResponse() const { return m_incomeDetailResponse; }
    // Null until the first good reply; a later reply deletes the page returned here, so callers
    // copy what they keep.
    IncomeDetailArray *incomeDetailArray() const { return m_incomeDetailArray; }
    // Asks for a page (above 0).
    void loadPage(int page);

signals:
    void incomeDetailArrayChanged(IncomeDetailArray *incomeDetailArray);

protected:
    void loadSceneModel() override;

private:
    // Null until loadSceneModel() has run, which loadPage() relies on.
    IncomeDetailRequest *m_incomeDetailRequest = nullptr;
    Response *m_incomeDetailResponse = nullptr;
    QPointer<IncomeDetailArray> m_incomeDetailArray;
};
