#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/Income.h"

class IncomeRequest;
class Response;

// The income tab's one call. `income` is absent until the first reply and replaced by each one.
class IncomeViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(Income *income READ income NOTIFY incomeChanged)
public:
    explicit IncomeViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    Income *income() const { return m_income; }
    void setIncome(Income *income);
    IncomeRequest *incomeRequest() const { return m_incomeRequest; }
    Response *incomeResponse() const { return m_incomeResponse; }

signals:
    void incomeChanged(Income *income);

protected:
    void loadSceneModel() override;

private:
    QPointer<Income> m_income;
    IncomeRequest *m_incomeRequest = nullptr;
    Response *m_incomeResponse = nullptr;
};
