/*
 * Shows a message with its recipients and ends in one outcome, sent or cancelled. Both buttons
 * lead to finish, which reports to the delegate or, without one, dismisses the screen itself. The
 * sending ability and the recorded bodies are function-local statics shared between instances.
 */
#include "platform/ui/MessageComposeViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
bool &canSend() {
    // The environment variable is read on the first call only; unset or non-numeric gives 0, hence
    // false. setCanSendText later writes through the returned reference.
    static bool can = qEnvironmentVariableIntValue("SHOPFRONT_CAN_SEND_SMS") != 0;
    return can;
}
QStringList &sent() {
    static QStringList bodies;
    return bodies;
}
} // namespace

MessageComposeViewController::MessageComposeViewController(QObject *parent) : ViewController(parent) {
    setTitle("新信息");
}

bool MessageComposeViewController::canSendText() {
    return canSend();
}
void MessageComposeViewController::setCanSendText(bool can) {
    canSend() = can;
}
QStringList MessageComposeViewController::sentBodies() {
    return sent();
}
void MessageComposeViewController::clearSent() {
    sent().clear();
}

void MessageComposeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    QWidget *v = view();
    v->setStyleSheet("background: white;");
    auto *layout = new QVBoxLayout(v);
    layout->setContentsMargins(16, 40, 16, 16);
    // The labels take their text here, so a setter called after loading does not change what is
    // shown, while send still records the current body.
    auto *to = new QLabel("收件人：" + m_recipients.join("，"), v);
    to->setTextFormat(Qt::PlainText);
    auto *text = new QLabel(m_body, v);
    text->setObjectName("body");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *sendButton = new QPushButton("发送", v);
    sendButton->setObjectName("send");
    auto *cancelButton = new QPushButton("取消", v);
    cancelButton->setObjectName("cancel");
    layout->addWidget(to);
    layout->addWidget(text, 1);
    layout->addWidget(sendButton);
    layout->addWidget(cancelButton);
    connect(sendButton, &QPushButton::clicked, this, &MessageComposeViewController::send);
    connect(cancelButton, &QPushButton::clicked, this, &MessageComposeViewController::cancel);
}

void MessageComposeViewController::send() {
    // Checked here as well as in finish, because the body is recorded first and a second press
    // would add it twice.
    if (m_done)
        return;
    sent().append(m_body);
    finish(MessageComposeViewControllerDelegate::Sent);
}

void MessageComposeViewController::cancel() {
    finish(MessageComposeViewControllerDelegate::Cancelled);
}

void MessageComposeViewController::finish(MessageComposeViewControllerDelegate::Result result) {
    if (m_done)
        return;
    m_done = true;
    if (m_delegate)
        m_delegate->messageComposeViewController(this, result);
    else
        dismissViewControllerAnimated(true);
}
