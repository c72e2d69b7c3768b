#pragma once
#include "account/MutableDictionary.h"
#include "framework/BaseViewController.h"

class QLineEdit;
class RLoginButton;

// Phone binding's first step: the mobile number the outside account is bound to, checked here
// and added to the hand-over record as "strMobile".
class Binding1ViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit Binding1ViewController(QObject *parent = nullptr);

    QLineEdit *tfMobile() const { return m_tfMobile; }
    RLoginButton *btnNext() const { return m_btnNext; }
    MutableDictionary mDic() const { return m_mDic; }
    void setMDic(const MutableDictionary &mDic) { m_mDic = mDic; }
    QString strMobile() const { return m_strMobile; }

    void nextBtnClcik();
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;

private:
    QLineEdit *m_tfMobile = nullptr;
    RLoginButton *m_btnNext = nullptr;
    MutableDictionary m_mDic;
    QString m_strMobile;
};
