#pragma once
#include <QWidget>

// A small round mark with a text at the top-right corner of a bar button (any QWidget).
// It follows the button's size and draws above its content.
class BarButtonBadge : public QWidget {
    Q_OBJECT
public:
    // The badge of button, made on first use.
    static BarButtonBadge *badgeFor(QWidget *button);
    // Shows text as the button's badge; an empty text removes the mark.
    static void setBadgeValue(QWidget *button, const QString &text);
    static QString badgeValue(QWidget *button);

    QString value() const { return m_value; }
    void setValue(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BarButtonBadge(QWidget *button);
    void place();

    QString m_value;
};
