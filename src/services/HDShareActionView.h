#pragma once
#include <QList>
#include <QPointer>

#include "platform/ui/MessageComposeViewController.h"
#include "widgets/ActionContent.h"

class Huodong;
class QLabel;
class ShareButton;
class ViewController;

// The activity share sheet: sends an activity to WeChat, the timeline, QQ, QZone, Weibo or SMS,
// or copies its link. Its buttons carry the tags 1000 to 1006.
class HDShareActionView : public ActionContent, public MessageComposeViewControllerDelegate {
    Q_OBJECT
public:
    enum Tag { WeChat = 1000, Timeline, QQ, QZone, Weibo, SMS, Copy };

    static HDShareActionView *instanceHDShareActionView();
    ~HDShareActionView() override;

    // The sheet keeps its own copy of the activity, whatever becomes of the screen's.
    Huodong *huodong() const { return m_huodong; }
    void setHuodong(const Huodong *huodong);
    ViewController *vc() const { return m_vc; }
    void setVc(ViewController *vc) { m_vc = vc; }

    QLabel *img = nullptr;
    QLabel *lbTitle = nullptr;
    QLabel *lbTime = nullptr;
    QLabel *lbText = nullptr;
    QList<ShareButton *> arrBtn;

    void btnClick(QAbstractButton *sender);
    void showMessageView(const QString &message);
    void messageComposeViewController(MessageComposeViewController *controller, Result result) override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    explicit HDShareActionView(QWidget *parent = nullptr);

    Huodong *m_huodong = nullptr;
    QPointer<ViewController> m_vc;
    QPointer<MessageComposeViewController> m_compose;
    // What an SMS share reports once it is sent.
    QString m_smsId, m_smsTitle, m_smsImage;
};
