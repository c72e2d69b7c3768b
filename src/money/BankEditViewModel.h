#pragma once
#include "framework/BaseViewModel.h"

class ItemActions;
class Response;

// Deletes bound cards: call deleteCard with the card's `uuid`, watch cardDeleted. Each card's
// delete is its own call: one on another card never aborts or blocks it, and a second delete of
// the same card while its first runs sends nothing.
class BankEditViewModel : public BaseViewModel {
    Q_OBJECT
public:
    explicit BankEditViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    // The fields of the last delete's outcome.
    Response *bankDelResponse() const { return m_bankDelResponse; }
    // Whether the delete of that card runs; of any card for a null id.
    bool deleting(const QString &bankid = QString()) const;
    // Sends the delete for `bankid` unless that card's runs or the id is blank; true when sent.
    bool deleteCard(const QString &bankid);

signals:
    void cardDeleted(const QString &bankid);
    void deletingChanged(const QString &bankid, bool deleting);

protected:
    void loadSceneModel() override;

private:
    ItemActions *m_deletes = nullptr;
    Response *m_bankDelResponse = nullptr;
};
