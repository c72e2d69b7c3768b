#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/BankArray.h"

class BankRequest;
class Response;

// The user's bound cards, never cached. `bankArray` is the last reply applied.
class BankViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(BankArray *bankArray READ bankArray NOTIFY bankArrayChanged)
public:
    explicit BankViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    BankRequest *bankRequest() const { return m_bankRequest; }
    Response *bankResponse() const { return m_bankResponse; }
    BankArray *bankArray() const { return m_bankArray; }
    // Forgets the cards shown (another user signed in); observers hear none.
    void clearBankArray();

    void initModelFromDictionary();

signals:
    void bankArrayChanged(BankArray *bankArray);

protected:
    void loadSceneModel() override;

private:
    BankRequest *m_bankRequest = nullptr;
    Response *m_bankResponse = nullptr;
    QPointer<BankArray> m_bankArray;
};
