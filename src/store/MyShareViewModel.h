#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "store/ShareArray.h"

class Response;
class ShareListRequest;

// The share records page by page; `shareArray` is the last page received.
class MyShareViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(ShareArray *shareArray READ shareArray NOTIFY shareArrayChanged)
public:
    explicit MyShareViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    ShareListRequest *shareListRequest() const { return m_shareListRequest; }
    Response *shareListResponse() const { return m_shareListResponse; }
    ShareArray *shareArray() const { return m_shareArray; }
    // Asks for a page (above 0) of the request's channel.
    void loadPage(int page);

signals:
    void shareArrayChanged(ShareArray *shareArray);

protected:
    void loadSceneModel() override;

private:
    ShareListRequest *m_shareListRequest = nullptr;
    Response *m_shareListResponse = nullptr;
    QPointer<ShareArray> m_shareArray;
};
