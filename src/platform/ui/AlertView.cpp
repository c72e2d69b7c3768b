#include "platform/ui/AlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/QuotedNames.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QList<AlertView *> &shown() {
    static QList<AlertView *> list;
    return list;
}
constexpr int CardWidth = 270;
} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : m_title(title), m_message(message) {
    setDelegate(delegate);
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = 0;
        m_buttonTitles << cancelButtonTitle;
    }
    m_buttonTitles << otherButtonTitles;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

AlertView::~AlertView() {
    shown().removeAll(this);
}

AlertViewDelegate *AlertView::delegate() const {
    if (m_delegateIsObject && !m_delegateGuard)
        return nullptr;
    return m_delegate;
}

void AlertView::setDelegate(AlertViewDelegate *delegate) {
    m_delegate = delegate;
    auto *object = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = object != nullptr;
    m_delegateGuard = object;
}

void AlertView::build() {
    m_card = new QWidget(this);
    m_card->setObjectName("alertCard");
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet("#alertCard { background: rgb(248,248,248); border-radius: 12px; }");
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(0, 18, 0, 0);
    layout->setSpacing(6);
    auto addLabel = [&](const QString &text, int px, bool bold) {
        auto *label = new QLabel(text, m_card);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setPixelSize(px);
        f.setBold(bold);
        label->setFont(f);
        label->setContentsMargins(16, 0, 16, 0);
        label->setStyleSheet("color: black; background: transparent;");
        layout->addWidget(label);
        return label;
    };
    if (!m_title.isEmpty())
        addLabel(m_title, 17, true)->setObjectName("alertTitle");
    if (!m_message.isEmpty())
        addLabel(QuotedNames::keptWhole(m_message), 13, false)->setObjectName("alertMessage");
    layout->addSpacing(14);
    auto *row = new QWidget(m_card);
    auto *rowLayout = m_buttonTitles.size() == 2 ? static_cast<QBoxLayout *>(new QHBoxLayout(row))
                                                 : static_cast<QBoxLayout *>(new QVBoxLayout(row));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto *b = new QPushButton(m_buttonTitles.at(i), row);
        b->setFixedHeight(44);
        QFont f = b->font();
        f.setPixelSize(17);
        f.setBold(i == m_cancelIndex && m_buttonTitles.size() > 1);
        b->setFont(f);
        b->setCursor(Qt::PointingHandCursor);
        // Hairlines above the buttons and between two side by side.
        const bool sideBySide = m_buttonTitles.size() == 2 && i == 1;
        b->setStyleSheet(QString("QPushButton { border: none; border-top: 1px solid rgb(219,219,223);%1"
                                 " background: transparent; color: rgb(0,122,255); }"
                                 "QPushButton:pressed { background: rgb(230,230,230); }")
                             .arg(sideBySide ? " border-left: 1px solid rgb(219,219,223);" : ""));
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        rowLayout->addWidget(b);
        m_buttons << b;
    }
    layout->addWidget(row);
    m_card->setFixedWidth(CardWidth);
    m_card->adjustSize();
}

void AlertView::show() {
    if (m_shown)
        return;
    Window *window = Application::sharedApplication()->keyWindow();
    if (window)
        Keyboard::endEditing(window);
    if (!m_card)
        build();
    m_shown = true;
    shown().append(this);
    if (window) {
        setGeometry(window->rect());
        window->addSubview(this, Window::AlertLevel);
    } else {
        resize(375, 667);
        QWidget::show();
    }
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

void AlertView::dismissWithClickedButtonIndex(int index) {
    if (!m_shown || m_closing)
        return;
    m_closing = true;
    m_shown = false;
    shown().removeAll(this);
    hide();
    QPointer<AlertView> self(this);
    if (AlertViewDelegate *d = delegate())
        d->alertView(this, index);
    if (!self)
        return;
    emit clicked(index);
    if (!self)
        return;
    if (m_handler)
        m_handler(index);
    if (self)
        deleteLater();
}

QList<AlertView *> AlertView::visibleAlerts() {
    return shown();
}

AlertView *AlertView::lastAlert() {
    return shown().isEmpty() ? nullptr : shown().last();
}

void AlertView::dismissAll() {
    const QList<AlertView *> all = shown();
    shown().clear();
    for (AlertView *a : all) {
        a->m_shown = false;
        a->hide();
        a->deleteLater();
    }
}

void AlertView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}
