#pragma once
#include <QAbstractButton>
#include <QLabel>

// The opener of a drop-down: a title with a down-arrow beside it, dimmed while touched.
class DropButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DropButton(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QLabel *imageView() const { return m_imageView; }
    bool isShow() const { return m_isShow; }
    void setIsShow(bool on) { m_isShow = on; }

    void setTitle(const QString &title);
    void setTitle(const QString &title, int fontsize);
    QString title() const { return m_label->text(); }
    // 0.5 while touched, else 1.
    qreal alpha() const { return m_alpha; }

protected:
    void paintEvent(QPaintEvent *) override {}
    void resizeEvent(QResizeEvent *event) override;

private:
    void setAlpha(qreal alpha);
    QLabel *m_label;
    QLabel *m_imageView;
    bool m_isShow = false;
    qreal m_alpha = 1;
    int m_fontSize = 12;
};
