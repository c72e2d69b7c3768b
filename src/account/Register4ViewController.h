#pragma once
#include <QPointer>

#include "account/SmsStepViewController.h"

#include "account/Register.h"
class RegisterModel;

// Registration's SMS step: a code goes to the number of the first step at once; with the code
// typed the member is created and signed in, and the open-store step follows
// ("Register5ViewController", through RegisterSegue).
class Register4ViewController : public SmsStepViewController {
    Q_OBJECT
public:
    explicit Register4ViewController(QObject *parent = nullptr);

    Register *reg() const { return m_reg; }
    void setReg(Register *reg) { m_reg = reg; }
    RegisterModel *registerModel() const;

    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    QString mobileNumber() const override;
    void sendSmsRequest() override;
    void submit(const QString &code) override;
    void finish() override;
    QString submitTitle() const override { return QStringLiteral("注册"); }

private:
    QPointer<Register> m_reg;
};
