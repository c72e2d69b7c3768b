#pragma once
#include <QPointer>
#include <QVariant>

#include "account/NotifyList.h"
#include "framework/BaseViewModel.h"

class NotifyRequest;
class Response;

// The notice list's one call, reused for every page. `notifyList` is the last page read.
// The page number moves on only with a page that arrived: `page` is the last page read (0
// before any), and a failed page leaves it, so the next pull-up asks for that page again.
class NotifyListViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(NotifyList *notifyList READ notifyList NOTIFY notifyListChanged)
public:
    explicit NotifyListViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    NotifyRequest *notifyRequest() const { return m_notifyRequest; }
    Response *notifyResponse() const { return m_notifyResponse; }
    NotifyList *notifyList() const { return m_notifyList; }
    // The page of `notifyList` (0 before any page arrived).
    int page() const { return m_page; }

    // Sends the call for a page (an invalid value: no `pageindex`, the server's first page).
    void loadPage(const QVariant &pageindex);
    // A pull: state 0 asks for page 1, any other state for the page after the last one read.
    void handlePull(int state);

    // Fills the response and the list from the request's reply.
    void initModelFromDictionary();

signals:
    void notifyListChanged(NotifyList *notifyList);

protected:
    void loadSceneModel() override;

private:
    NotifyRequest *m_notifyRequest = nullptr;
    Response *m_notifyResponse = nullptr;
    QPointer<NotifyList> m_notifyList;
    int m_sentPage = 0;
    int m_page = 0;
};
