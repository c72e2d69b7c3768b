/*
 * Reads notices one page per call with a single request object and announces each page that
 * arrives. loadPage() notes the number asked for, and a reply that can be read makes it the
 * current page, so after page 2 a pull asks for 3, and for 3 again if that call fails.
 */
#include "account/NotifyListViewModel.h"

#include "account/NotifyList.h"
#include "account/NotifyRequest.h"
#include "framework/HearReply.h"
#include "framework/Response.h"
#include "widgets/HUD.h"

void NotifyListViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_notifyRequest = Request::create<NotifyRequest>(this);
    m_notifyResponse = Response::response(this);
    hearReply(
        m_notifyRequest, m_notifyResponse, this, [this](const QJsonObject &) { initModelFromDictionary(); },
        ReplySteps().whenSending(HUD::wait).whenSettled(HUD::finished1));
}

void NotifyListViewModel::loadPage(const QVariant &pageindex) {
    m_notifyRequest->setPageindex(pageindex);
    // Without a page number the server answers its first page.
    m_sentPage = pageindex.isValid() ? pageindex.toInt() : 1;
    SEND_NO_CACHE_ACTION(m_notifyRequest);
}

void NotifyListViewModel::handlePull(int state) {
    loadPage(state == 0 ? 1 : m_page + 1);
}

void NotifyListViewModel::initModelFromDictionary() {
    auto *list = Model::initModelFromDictionary<NotifyList>(m_notifyRequest->output(), this);
    if (!list)
        return;
    // deleteLater lets a slot still reading the old list finish first. The signal goes out last,
    // when page() and notifyList() already agree.
    if (m_notifyList)
        m_notifyList->deleteLater();
    m_notifyList = list;
    m_page = m_sentPage;
    emit notifyListChanged(list);
}
