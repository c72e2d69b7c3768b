#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "goods/HuodongArray.h"

class HuodongRequest;
class Response;

// The activity list call and its last page. `huodongArray` starts as the last visit's first
// page from the object cache (unless a reply came first) and becomes each page that arrives.
class HuodongViewModel : public BaseViewModel {
    Q_OBJECT
    SF_OWNED_PROPERTY(HuodongArray, huodongArray, setHuodongArray)
public:
    explicit HuodongViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    HuodongRequest *huodongRequest() const { return m_huodongRequest; }
    Response *huodongResponse() const { return m_huodongResponse; }
    // The page of the last reply applied (0 before any).
    int loadedPage() const { return m_loadedPage; }
    // `huodongArray` is a reply, not the cached copy.
    bool replyApplied() const { return m_replyApplied; }

    void initModelFromDictionary();
    // The last visit's copy, when the object cache answers; dropped once a reply was applied.
    void cachedArrived(const QJsonValue &cached);

protected:
    void loadSceneModel() override;

private:
    HuodongRequest *m_huodongRequest = nullptr;
    Response *m_huodongResponse = nullptr;
    int m_loadedPage = 0;
    bool m_replyApplied = false;
};
