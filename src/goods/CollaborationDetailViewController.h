#pragma once
#include <QPointer>

#include "framework/BaseViewController.h"
#include "framework/OneOffCall.h"
#include "goods/Collaboration.h"
#include "goods/CollaborationDetailRequest.h"

class QLabel;
class QPushButton;

// A partner merchant's terms: logo, name, web site, commission, data return, settlement cycle
// and an example. The labels start empty, so a failed call never leaves texts that pass for
// the merchant's terms. The web site button opens its title in the system browser.
class CollaborationDetailViewController : public BaseViewController {
    Q_OBJECT
public:
    // The example label's largest height.
    static constexpr int kExampleMaxHeight = 500;

    explicit CollaborationDetailViewController(QObject *parent = nullptr);

    Collaboration *collaboration() const { return m_collaboration; }
    void setCollaboration(const Collaboration *collaboration);

    QLabel *logoView() const { return m_logoView; }
    QLabel *nameView() const { return m_nameView; }
    QPushButton *websiteView() const { return m_websiteView; }
    QLabel *commissionView() const { return m_commissionView; }
    QLabel *dataretmechView() const { return m_dataretmechView; }
    QLabel *settlecycleView() const { return m_settlecycleView; }
    QLabel *exampleView() const { return m_exampleView; }
    QLabel *exampleCaption() const { return m_exampleCaption; }
    QWidget *e1View() const { return m_e1View; }
    QWidget *e2View() const { return m_e2View; }
    // The running or last detail call (null before the first).
    CollaborationDetailRequest *detailRequest() const {
        return qobject_cast<CollaborationDetailRequest *>(m_detailCall->request());
    }

    void getDetail();
    // True when the title was an address the browser was given.
    bool urlClick(QPushButton *sender);
    // The font the example is measured and shown in: its caption's.
    QFont exampleFont() const;
    // Grows the example label (and e1View, e2View with it) to fit `example`.
    void fitExample(const QString &example);

protected:
    void viewDidLoad() override;

private:
    void buildViews();
    void showDetail(const Collaboration *detail);

    Collaboration *m_collaboration = nullptr;
    QLabel *m_logoView = nullptr;
    QLabel *m_nameView = nullptr;
    QPushButton *m_websiteView = nullptr;
    QLabel *m_commissionView = nullptr;
    QLabel *m_dataretmechView = nullptr;
    QLabel *m_settlecycleView = nullptr;
    QLabel *m_exampleView = nullptr;
    QLabel *m_exampleCaption = nullptr;
    QWidget *m_e1View = nullptr;
    QWidget *m_e2View = nullptr;
    // The detail call, on the screen's own engine, ending with the screen.
    OneOffCall *m_detailCall = new OneOffCall(this);
};
