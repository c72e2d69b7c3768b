/*
 * Builds one flat button per title and keeps the selection as a single index. A click or
 * setSelectedSegmentIndex() changes that index and then calls restyle(), which rewrites the style
 * sheet of each button from it. Widths are set in resizeEvent(), so the buttons follow the
 * control's size.
 */
#include "platform/ui/SegmentedControl.h"

#include <QPushButton>

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent) : QWidget(parent) {
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles.at(i), this);
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (i == m_selected)
                return;
            // The index is stored and drawn before the signal goes out, so a slot that reads
            // selectedSegmentIndex() gets the new value.
            m_selected = i;
            restyle();
            emit valueChanged(i);
        });
        m_buttons << button;
    }
    resize(int(titles.size()) * 70, 29);
    restyle();
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const {
    QPushButton *b = m_buttons.value(index);
    return b ? b->text() : QString();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // An index outside the list becomes -1, which matches no button and so shows nothing selected.
    m_selected = index >= 0 && index < m_buttons.size() ? index : -1;
    restyle();
}

void SegmentedControl::setTintColor(const QColor &color) {
    m_tint = color;
    restyle();
}

void SegmentedControl::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        // Each width is the distance between two rounded edges, so no gap is left: 100 wide with 3
        // segments gives 33, 33 and 34.
        const int x = width() * i / n;
        m_buttons[i]->setGeometry(x, 0, width() * (i + 1) / n - x, height());
    }
}

void SegmentedControl::restyle() {
    const QString tint = m_tint.name(QColor::HexArgb);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool on = i == m_selected;
        const QString radius = i == 0 ? "border-top-left-radius: 4px; border-bottom-left-radius: 4px;"
                               : i == m_buttons.size() - 1
                                   ? "border-top-right-radius: 4px; border-bottom-right-radius: 4px;"
                                   : "";
        m_buttons[i]->setStyleSheet(
            QStringLiteral("QPushButton { font-size: 13px; border: 1px solid %1; %2"
                           " color: %3; background: %4; }")
                .arg(tint, radius, on ? "rgb(255,102,0)" : tint, on ? tint : "transparent"));
    }
}
