#pragma once
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

// One item of a navigation bar: a custom view (a button the screen made), or a title or picture
// that the bar draws as a button. `triggered` is emitted when a drawn button is pressed; a custom
// view reports its own presses.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    explicit BarButtonItem(QWidget *customView, QObject *parent = nullptr);
    BarButtonItem(const QString &title, QObject *parent = nullptr);
    BarButtonItem(const QPixmap &image, QObject *parent = nullptr);
    ~BarButtonItem() override;

    QWidget *customView() const { return m_customView; }
    QString title() const { return m_title; }
    QPixmap image() const { return m_image; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The widget the bar shows: the custom view, or a button made for the title or picture.
    QWidget *barView();

signals:
    void triggered();

private:
    QPointer<QWidget> m_customView;
    QPointer<QWidget> m_madeView;
    QString m_title;
    QPixmap m_image;
    bool m_enabled = true;
};
