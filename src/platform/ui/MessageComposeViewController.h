#pragma once
#include "platform/ui/ViewController.h"

#include <QStringList>

class MessageComposeViewController;

class MessageComposeViewControllerDelegate {
public:
    enum Result { Cancelled = 0, Sent = 1, Failed = 2 };
    virtual ~MessageComposeViewControllerDelegate() = default;
    // The composer is done; the delegate closes it.
    virtual void messageComposeViewController(MessageComposeViewController *controller, Result result) = 0;
};

// The SMS composer's stand-in: it shows the message and offers 发送 and 取消. Nothing is sent;
// "sent" bodies are recorded. Whether the device can send texts is a setting (off by default).
class MessageComposeViewController : public ViewController {
    Q_OBJECT
public:
    explicit MessageComposeViewController(QObject *parent = nullptr);

    static bool canSendText();
    static void setCanSendText(bool can);
    static QStringList sentBodies();
    static void clearSent();

    QString body() const { return m_body; }
    void setBody(const QString &body) { m_body = body; }
    QStringList recipients() const { return m_recipients; }
    void setRecipients(const QStringList &recipients) { m_recipients = recipients; }
    void setMessageComposeDelegate(MessageComposeViewControllerDelegate *delegate) { m_delegate = delegate; }

    void send();
    void cancel();

protected:
    void viewDidLoad() override;

private:
    void finish(MessageComposeViewControllerDelegate::Result result);

    QString m_body;
    QStringList m_recipients;
    MessageComposeViewControllerDelegate *m_delegate = nullptr;
    bool m_done = false;
};
