#include "account/NotifyListViewModel.h"

#include "account/NotifyList.h"
#include "account/NotifyRequest.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void NotifyListViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_notifyRequest = Request::create<NotifyRequest>(this);
    m_notifyResponse = Response::response(this);
    observe(static_cast<Request *>(m_notifyRequest), &Request::stateChanged, this, [this](int) {
        NotifyRequest *request = m_notifyRequest;
        if (request->failed()) {
            HUD::finished1();
            m_notifyResponse->initModelFailed(request, this);
            HUD::error(m_notifyResponse);
        } else if (request->sending()) {
            HUD::wait();
        } else if (request->succeed()) {
            HUD::finished1();
            initModelFromDictionary();
        }
    });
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
    const QJsonObject reply = m_notifyRequest->output();
    m_notifyResponse->initModelFromDictionary(reply);
    auto *list = Model::initModelFromDictionary<NotifyList>(reply, this);
    if (!list)
        return;
    if (m_notifyList)
        m_notifyList->deleteLater();
    m_notifyList = list;
    m_page = m_sentPage;
    emit notifyListChanged(list);
}
