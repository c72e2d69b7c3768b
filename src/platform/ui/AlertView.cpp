/*
 * Shows an alert card over the key window and reports which button closed it. The constructor only
 * stores the texts and sets up the keys; show() builds the card, unless an identical alert is on
 * screen, which this one then joins. A click goes to dismissWithClickedButtonIndex(), which takes
 * the alert off the shared list and has tellClosed() inform its listeners and those of the joined
 * alerts. An alert deletes itself after that, so an owner must not use a plain pointer to it once
 * it has closed.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/QuotedNames.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QList<AlertView *> &shown() {
    static QList<AlertView *> list;
    return list;
}
constexpr int CardWidth = 270;
constexpr int WindowMargin = 20; // kept free above and below the card
constexpr int MinTextsHeight = 40;
constexpr int DefaultHeight = 667;
} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : m_title(title), m_message(message) {
    setDelegate(delegate);
    // With a cancel title the other buttons count from 1; without one they count from 0 and
    // m_cancelIndex stays -1.
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = 0;
        m_buttonTitles << cancelButtonTitle;
    }
    m_buttonTitles << otherButtonTitles;
    setAttribute(Qt::WA_DeleteOnClose, false);
    OverlayAccessible::expose(this, QAccessible::AlertMessage, m_title, m_message);
    // Escape is the cancel button, or the only one; the default button is the one drawn bold.
    m_keys = new OverlayKeys(this, [this] {
        // Several buttons without a cancel button give -1, and then nothing is dismissed.
        const int index = m_cancelIndex >= 0 ? m_cancelIndex : m_buttonTitles.size() == 1 ? 0 : -1;
        if (index >= 0)
            dismissWithClickedButtonIndex(index);
    });
    // Passed as a function because the buttons do not exist until build() has run.
    m_keys->setDefaultItem([this] { return buttonAtIndex(defaultButtonIndex()); });
}

int AlertView::defaultButtonIndex() const {
    return m_cancelIndex >= 0 && m_buttonTitles.size() > 1 ? m_cancelIndex : 0;
}

AlertView::~AlertView() {
    // The list holds plain pointers, so an alert deleted while on screen must take itself out.
    shown().removeAll(this);
}

AlertViewDelegate *AlertView::delegate() const {
    // A delegate that is a QObject may die before the alert: its guard is then null and m_delegate
    // must not be used. Any other delegate cannot be watched, so it has to outlive the alert or be
    // cleared with setDelegate(nullptr).
    if (m_delegateIsObject && !m_delegateGuard)
        return nullptr;
    return m_delegate;
}

void AlertView::setDelegate(AlertViewDelegate *delegate) {
    m_delegate = delegate;
    // A cross-cast, since AlertViewDelegate itself is no QObject; it gives null for a null
    // delegate too.
    auto *object = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = object != nullptr;
    m_delegateGuard = object;
}

void AlertView::build(int maxHeight) {
    m_card = new QWidget(this);
    m_card->setObjectName("alertCard");
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet("#alertCard { background: white; border-radius: 12px; }");
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(0, 18, 0, 0);
    layout->setSpacing(0);
    // Title and message scroll inside the card, so a long text never pushes the buttons away.
    auto *texts = new QWidget;
    texts->setObjectName("alertTexts");
    texts->setAutoFillBackground(false);
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(6);
    auto addLabel = [&](const QString &text, int px, bool bold) {
        auto *label = new QLabel(text, texts);
        // Plain text, so angle brackets in a title or message show as written instead of being
        // read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setPixelSize(px);
        f.setBold(bold);
        label->setFont(f);
        label->setContentsMargins(16, 0, 16, 0);
        label->setStyleSheet("color: black; background: transparent;");
        textLayout->addWidget(label);
        return label;
    };
    if (!m_title.isEmpty())
        addLabel(m_title, 17, true)->setObjectName("alertTitle");
    if (!m_message.isEmpty())
        addLabel(QuotedNames::keptWhole(m_message), 13, false)->setObjectName("alertMessage");
    m_texts = new QScrollArea(m_card);
    m_texts->setFrameShape(QFrame::NoFrame);
    m_texts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_texts->setWidgetResizable(true);
    m_texts->viewport()->setAutoFillBackground(false);
    m_texts->setWidget(texts);
    // The scroll area fills its widget with the window's grey: the texts lie on the card itself.
    texts->setAutoFillBackground(false);
    const int textsHeight = texts->heightForWidth(CardWidth);
    // heightForWidth() answers -1 when there is neither title nor message, hence the floor of 0.
    m_texts->setFixedHeight(qMax(0, textsHeight));
    layout->addWidget(m_texts);
    layout->addSpacing(26);
    auto *row = new QWidget(m_card);
    // Two buttons share one row; any other number is stacked.
    auto *rowLayout = m_buttonTitles.size() == 2 ? static_cast<QBoxLayout *>(new QHBoxLayout(row))
                                                 : static_cast<QBoxLayout *>(new QVBoxLayout(row));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto *b = new QPushButton(m_buttonTitles.at(i), row);
        b->setFixedHeight(44);
        QFont f = b->font();
        f.setPixelSize(17);
        // Without a cancel button m_cancelIndex is -1 and no title is bold.
        f.setBold(i == m_cancelIndex && i == defaultButtonIndex());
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
    // Taller than the window: the texts give up what is too much (and scroll), the buttons stay.
    const int over = m_card->height() - maxHeight;
    if (over > 0) {
        // In a window 667 high maxHeight is 627. Texts of 600 with two buttons make a card of 18 +
        // 600 + 26 + 44 = 688, so over is 61 and the texts shrink to 539. In a very low window the
        // minimum wins and the card may stay taller than maxHeight.
        m_texts->setFixedHeight(qMax(MinTextsHeight, textsHeight - over));
        m_card->adjustSize();
    }
}

void AlertView::show() {
    // A second call does nothing, and an alert that has joined another gets no card of its own.
    if (m_shown || m_joinedTo)
        return;
    // Six refusals of one text at once are one alert for the person to close.
    for (AlertView *other : std::as_const(shown())) {
        if (other != this && other->m_title == m_title && other->m_message == m_message &&
            other->m_buttonTitles == m_buttonTitles) {
            m_joinedTo = other;
            other->m_joined << this;
            return;
        }
    }
    Window *window = Application::sharedApplication()->keyWindow();
    if (!m_card)
        build((window ? window->height() : DefaultHeight) - 2 * WindowMargin);
    m_shown = true;
    shown().append(this);
    if (window) {
        setGeometry(window->rect());
        window->addSubview(this, Window::AlertLevel);
    } else {
        resize(375, DefaultHeight);
        QWidget::show();
    }
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    // The field being edited gives its focus to the alert's default button, and has it back after.
    m_keys->hold();
    if (window)
        Keyboard::endEditing(window);
    OverlayAccessible::announce(this);
}

void AlertView::dismissWithClickedButtonIndex(int index) {
    if (m_joinedTo && !m_closing) {
        // Closed by its own owner: the alert on screen stays for whoever else it speaks for.
        m_closing = true;
        // Off the list, so the later press of the alert on screen does not tell this one again.
        m_joinedTo->m_joined.removeAll(this);
        tellClosed(index);
        return;
    }
    if (!m_shown || m_closing)
        return;
    // All state is settled before anyone is told: a callback that dismisses this alert again
    // returns at the check above, and lastAlert() no longer gives it.
    m_closing = true;
    m_shown = false;
    shown().removeAll(this);
    m_keys->release();
    hide();
    // tellClosed() runs outside code that may delete this alert, so the loop below uses just this
    // local copy. Its guarded pointers turn null for joined alerts that have gone.
    const QList<QPointer<AlertView>> joined = m_joined;
    m_joined.clear();
    tellClosed(index);
    for (const QPointer<AlertView> &other : joined)
        if (other && !other->m_closing) {
            // Marked first, so a callback that dismisses the joined alert itself does not report
            // it twice.
            other->m_closing = true;
            other->tellClosed(index);
        }
}

void AlertView::tellClosed(int index) {
    // The delegate or a slot may delete the alert, so self is checked before members are used
    // again.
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
    // Waits for the event loop, so the button whose click led here still exists while the calls
    // return.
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
    // Works on a copy, with the shared list already empty, so no alert counts as visible while
    // they are taken down.
    const QList<AlertView *> all = shown();
    shown().clear();
    for (AlertView *a : all) {
        a->m_shown = false;
        a->m_keys->release();
        a->hide();
        // Joined alerts are not in the shared list, so they are reached only through the alert
        // they joined.
        for (const QPointer<AlertView> &joined : std::as_const(a->m_joined))
            if (joined)
                joined->deleteLater();
        a->m_joined.clear();
        a->deleteLater();
    }
}

void AlertView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Dims the window around the card: black at 100 of 255, about 39 per cent.
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}
