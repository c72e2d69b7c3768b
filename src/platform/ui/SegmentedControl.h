#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;

// The phone's segmented control: titled segments side by side, one of them selected. Setting
// the selected index in code reports nothing; a press on another segment selects it and emits
// valueChanged (a press on the selected one does nothing).
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList &titles, QWidget *parent = nullptr);

    int numberOfSegments() const { return int(m_buttons.size()); }
    QString titleForSegmentAtIndex(int index) const;
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    QPushButton *segmentButton(int index) const { return m_buttons.value(index); }
    void setTintColor(const QColor &color);

signals:
    void valueChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();

    QList<QPushButton *> m_buttons;
    int m_selected = -1;
    QColor m_tint = Qt::white;
};
