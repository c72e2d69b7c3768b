#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/Income.h"

class IncomeRequest;
class Response;

// The income tab's one call. `income` is absent until the first reply and replaced by each one.
class IncomeViewModel : public BaseViewModel {
    Q_OBJECT
    SF_OWNED_PROPERTY(Income, income, setIncome)
public:
    explicit IncomeViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    IncomeRequest *incomeRequest() const { return m_incomeRequest; }
    Response *incomeResponse() const { return m_incomeResponse; }

protected:
    void loadSceneModel() override;

private:
    IncomeRequest *m_incomeRequest = nullptr;
    Response *m_incomeResponse = nullptr;
};
