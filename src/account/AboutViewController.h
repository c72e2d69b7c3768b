#pragma once
#include <QPointer>
#include <functional>

#include "framework/BaseViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "widgets/ActionView.h"

class QLabel;
class QPushButton;
class TextBackground;

// The about screen: the app's version, and four actions: rate the app, recommend it through
// the share sheet (WeChat, the timeline, QQ, QZone, Weibo or SMS), the guide pages again and
// the user agreement. It makes no call to the app's server.
class AboutViewController : public BaseViewController, public MessageComposeViewControllerDelegate {
    Q_OBJECT
public:
    // The texts of the recommendation.
    static const QString kShareTitle;
    static const QString kShareDescription;
    static QString shareLink();
    static QString smsBody();

    // What shows the guide pages again (the app installs it; the guide lives above this layer).
    static void setGuidePages(std::function<void()> show);

    explicit AboutViewController(QObject *parent = nullptr) : BaseViewController(parent) {}
    ~AboutViewController() override;

    QLabel *versionLabel() const { return m_versionLabel; }
    QPushButton *btn1() const { return m_btn1; }
    QPushButton *btn2() const { return m_btn2; }
    QPushButton *btn3() const { return m_btn3; }
    QPushButton *btn4() const { return m_btn4; }
    TextBackground *vBg() const { return m_vBg; }
    // The share sheet while it is open.
    ActionView *shareSheet() const { return m_sheet; }

    void evaluate(QObject *sender = nullptr);
    void share(QObject *sender = nullptr);
    void welcome(QObject *sender = nullptr);
    void protocol(QObject *sender = nullptr);
    // Sends the recommendation by the share sheet's button index (1 to 6; others do nothing).
    void shareTo(int index);
    void showMessageView(const QString &text);
    void messageComposeViewController(MessageComposeViewController *controller, Result result) override;

protected:
    void viewDidLoad() override;

private:
    QPushButton *button(const QRect &frame, const QString &title);

    QLabel *m_versionLabel = nullptr;
    QPushButton *m_btn1 = nullptr;
    QPushButton *m_btn2 = nullptr;
    QPushButton *m_btn3 = nullptr;
    QPushButton *m_btn4 = nullptr;
    TextBackground *m_vBg = nullptr;
    QPointer<ActionView> m_sheet;
    QPointer<MessageComposeViewController> m_compose;
};
