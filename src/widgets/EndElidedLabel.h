#pragma once
#include <QLabel>

// A one-line label whose text, when it is wider than the label, ends in "…" instead of being
// cut at both ends; text() stays the whole text. A picture, a wrapped, a many-line or a marked-up
// text is drawn as a plain label draws it.
class EndElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit EndElidedLabel(QWidget *parent = nullptr);
    // The text as drawn in the current width.
    QString shownText() const;
    // Whether the text is drawn shortened to end in "…" at this width.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsOneLine() const;
    QRect textArea() const;
};
