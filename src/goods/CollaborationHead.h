#pragma once
#include <QWidget>

class QLabel;

// The fixed header above the partner-merchant list: a short line on what the list holds.
class CollaborationHead : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    Q_INVOKABLE explicit CollaborationHead(QWidget *parent = nullptr);
    static CollaborationHead *instanceCollaborationHead();

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *noteLabel() const { return m_noteLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_titleLabel;
    QLabel *m_noteLabel;
};
