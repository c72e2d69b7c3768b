#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class AlertView;
class OverlayKeys;
class QPushButton;
class QScrollArea;

// Told which button closed an alert (the cancel button is index 0 when there is one).
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView(AlertView *alertView, int buttonIndex) = 0;
};

// An alert over the window: title, message and buttons, never blocking. It never grows taller
// than the window: a long text scrolls inside it and the buttons stay on screen. Pressing a button closes
// it, then tells the delegate, the `clicked` signal and the handler the button's index. Shown
// alerts can be read and pressed through visibleAlerts() (the tests do). While it shows it holds
// the keyboard (OverlayKeys) and a screen reader hears it as an alert.
class AlertView : public QWidget {
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    AlertViewDelegate *delegate() const;
    void setDelegate(AlertViewDelegate *delegate);
    void setHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }

    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    // The button that has the focus when the alert shows: the cancel button beside others, else
    // the first.
    int defaultButtonIndex() const;
    QStringList buttonTitles() const { return m_buttonTitles; }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    QPushButton *buttonAtIndex(int index) const { return m_buttons.value(index); }
    // The scrolling part of the card that holds the title and the message.
    QScrollArea *textArea() const { return m_texts; }
    // The card with the texts and the buttons, inside the alert's frame.
    QWidget *card() const { return m_card; }

    // Adds the alert on top of the key window. An alert identical to one on screen (the same
    // title, message and buttons) is not stacked on it: it joins that one, whose press closes
    // both and tells both, each its own delegate, `clicked` and handler.
    void show();
    bool isShown() const { return m_shown; }
    // The alert on screen this one joined, or null.
    AlertView *joinedAlert() const { return m_joinedTo; }
    // Closes the alert as if the button had been pressed.
    void dismissWithClickedButtonIndex(int index);

    // Alerts on screen, oldest first.
    static QList<AlertView *> visibleAlerts();
    static AlertView *lastAlert();
    // Closes every alert without telling anyone (tests).
    static void dismissAll();

signals:
    void clicked(int buttonIndex);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void build(int maxHeight);
    // Tells this alert's delegate, `clicked` and handler, then deletes it later.
    void tellClosed(int index);

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    int m_cancelIndex = -1;
    int m_tag = 0;
    AlertViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_delegateIsObject = false;
    std::function<void(int)> m_handler;
    QList<QPushButton *> m_buttons;
    OverlayKeys *m_keys = nullptr;
    QWidget *m_card = nullptr;
    QScrollArea *m_texts = nullptr;
    bool m_shown = false;
    bool m_closing = false;
    QList<QPointer<AlertView>> m_joined;
    QPointer<AlertView> m_joinedTo;
};
