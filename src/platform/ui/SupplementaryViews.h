#pragma once
#include <QHash>
#include <QRect>
#include <QWidget>
#include <functional>

// The header or footer views of a list's sections: made when a section's view comes into view,
// deleted when it leaves and on reload. The list view owns them while they are here.
class SupplementaryViews {
public:
    QWidget *view(int section) const { return m_views.value(section); }
    const QHash<int, QWidget *> &views() const { return m_views; }

    // Shows the section's view at frame (in the owner's coordinates), made by make() when it is not
    // there yet; drops it when not visible.
    void place(QWidget *owner, int section, const QRect &frame, bool visible,
               const std::function<QWidget *()> &make);
    void clear();

private:
    QHash<int, QWidget *> m_views;
};
