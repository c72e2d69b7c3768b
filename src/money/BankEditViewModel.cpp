/*
 * Sends deletes through ItemActions, keyed by card id, and turns each outcome into the shared
 * response plus an error message or the cardDeleted signal. loadSceneModel has to run first, since
 * deleting and deleteCard use the object it creates.
 */
#include "money/BankEditViewModel.h"

#include "framework/BaseViewController.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "money/BankDelRequest.h"
#include "widgets/HUD.h"

void BankEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_bankDelResponse = Response::response(this);
    m_deletes = new ItemActions(this);
    connect(m_deletes, &ItemActions::runningChanged, this, &BankEditViewModel::deletingChanged);
    connect(m_deletes, &ItemActions::finished, this,
            [this](const QString &bankid, Request *request, Response *) {
                // A request that ends as neither failed nor succeeded changes nothing here.
                if (request->failed()) {
                    // The failure is in this view model already (error code 1 leads to sign-in).
                    m_bankDelResponse->initModelFailed(request);
                    HUD::error(m_bankDelResponse);
                } else if (request->succeed()) {
                    // Filled before the signal, so a listener that reads bankDelResponse() finds
                    // this delete's outcome.
                    m_bankDelResponse->initModelFromDictionary(request->output());
                    emit cardDeleted(bankid);
                }
            });
}

bool BankEditViewModel::deleting(const QString &bankid) const {
    // Only a null id means any card; an empty but non-null one is looked up as a key.
    if (bankid.isNull())
        return !m_deletes->runningKeys().isEmpty();
    return m_deletes->isRunning(bankid);
}

bool BankEditViewModel::deleteCard(const QString &bankid) {
    if (BaseViewController::isBlankString(bankid))
        return false;
    auto *request = Request::create<BankDelRequest>();
    request->setBankid(bankid);
    return m_deletes->send(bankid, request);
}
