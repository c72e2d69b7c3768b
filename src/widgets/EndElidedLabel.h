#pragma once
#include <QLabel>

// A one-line label whose text, when it is wider than the label, ends in "…" instead of being
// cut at both ends; text() stays the whole text.
class EndElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit EndElidedLabel(QWidget *parent = nullptr);
    // The text as drawn in the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
