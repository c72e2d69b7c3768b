#pragma once
#include "widgets/LookLabel.h"

// The app's label. Made in code it starts clear, white, 12 points, centred vertically and cut
// at the tail; optionally the text is struck through.
class EzUILabel : public LookLabel {
    Q_OBJECT
public:
    // Made in code (the defaults apply).
    explicit EzUILabel(QWidget *parent = nullptr) : EzUILabel(CreatedFrom::Code, {}, parent) {}
    EzUILabel(const QRect &frame, QWidget *parent = nullptr) : EzUILabel(CreatedFrom::Code, frame, parent) {}
    EzUILabel(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);

    bool isWithStrikeThrough() const { return m_isWithStrikeThrough; }
    void setIsWithStrikeThrough(bool on);
    // How far the strike-through line reaches: the text's width within the label.
    double strikeThroughLength() const;
    bool truncatesTail() const { return m_truncatesTail; }

protected:
    void paintContent(QPaintEvent *event) override;

private:
    bool m_isWithStrikeThrough = false;
    bool m_defaultsApplied = false;
    bool m_truncatesTail = false;
};
