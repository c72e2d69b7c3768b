/*
 * Supplies the widget that stands for one navigation bar item: the custom view as handed in, or a
 * flat button built on the first request and then kept. The item deletes that widget with itself,
 * whatever parent the widget has been given. The QPointers become null if something else deletes
 * it first, so it is not deleted twice.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/NavigationBar.h"

#include <QPushButton>

BarButtonItem::BarButtonItem(QWidget *customView, QObject *parent)
    : QObject(parent), m_customView(customView) {}

BarButtonItem::BarButtonItem(const QString &title, QObject *parent) : QObject(parent), m_title(title) {}

BarButtonItem::BarButtonItem(const QPixmap &image, QObject *parent) : QObject(parent), m_image(image) {}

BarButtonItem::~BarButtonItem() {
    delete m_customView.data();
    delete m_madeView.data();
}

void BarButtonItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Before barView() has made a button there is no widget to change; barView() applies m_enabled
    // when it makes one.
    if (QWidget *v = m_customView ? m_customView.data() : m_madeView.data())
        v->setEnabled(enabled);
}

QWidget *BarButtonItem::barView() {
    if (m_customView)
        return m_customView;
    if (!m_madeView) {
        auto *button = new QPushButton;
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // The appearance is read only while the button is made, so a later change to it does not
        // reach a button that already exists.
        const auto &look = NavigationBar::appearance();
        if (!m_image.isNull()) {
            button->setIcon(m_image);
            button->setIconSize(m_image.size());
            // The width follows the picture up to 40, plus 4: a picture 24 wide gives 28, one 100
            // wide gives 44.
            button->setFixedSize(qMin(m_image.width(), 40) + 4, 40);
        } else {
            button->setText(m_title);
            QFont f = look.itemFont;
            button->setFont(f);
            button->setFixedSize(QFontMetrics(f).horizontalAdvance(m_title) + 16, 44);
        }
        button->setStyleSheet(QString("QPushButton { border: none; background: transparent; color: %1; }"
                                      "QPushButton:pressed { color: %2; }")
                                  .arg(look.itemColor.name(), look.itemHighlightedColor.name()));
        button->setEnabled(m_enabled);
        connect(button, &QPushButton::clicked, this, &BarButtonItem::triggered);
        m_madeView = button;
    }
    return m_madeView;
}
