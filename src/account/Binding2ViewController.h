#pragma once
#include "account/MutableDictionary.h"
#include "account/SmsStepViewController.h"

class Binding2ViewModel;
class UserInfo;

// Phone binding's SMS step: a code goes to the number of the first step at once; with the code
// typed the outside account is bound to that number's member, who is then signed in; the
// screen announces "registerSiteSuccess" and the sign-in flow goes.
class Binding2ViewController : public SmsStepViewController {
    Q_OBJECT
public:
    explicit Binding2ViewController(QObject *parent = nullptr);

    MutableDictionary mDic() const { return m_mDic; }
    void setMDic(const MutableDictionary &mDic) { m_mDic = mDic; }
    QString mobile() const { return m_mobile; }
    Binding2ViewModel *bindingModel() const;

    // Posts "registerSiteSuccess" with "userInfo" and, where given, "hashb" and "hbamount".
    static void editSiteSuccess(UserInfo *userInfo, const QVariant &hashb, const QVariant &hbamount);

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    QString mobileNumber() const override { return m_mobile; }
    void sendSmsRequest() override;
    void submit(const QString &code) override;
    void finish() override;
    QString submitTitle() const override { return QStringLiteral("绑定"); }

private:
    MutableDictionary m_mDic;
    QString m_mobile;
};
