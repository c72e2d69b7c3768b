#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "goods/CollaborationArray.h"

class CollaborationListRequest;
class Response;

// The partner-merchant list call and its last reply. It sends nothing by itself: the screen
// sends `collaborationListRequest` when it loads and on each pull-down.
class CollaborationViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(
        CollaborationArray *collaborationArray READ collaborationArray NOTIFY collaborationArrayChanged)
public:
    explicit CollaborationViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    CollaborationListRequest *collaborationListRequest() const { return m_collaborationListRequest; }
    Response *collaborationListResponse() const { return m_collaborationListResponse; }
    CollaborationArray *collaborationArray() const { return m_collaborationArray; }

    void initModelFromDictionary();

signals:
    void collaborationArrayChanged(CollaborationArray *collaborationArray);

protected:
    void loadSceneModel() override;

private:
    CollaborationListRequest *m_collaborationListRequest = nullptr;
    Response *m_collaborationListResponse = nullptr;
    QPointer<CollaborationArray> m_collaborationArray;
};
