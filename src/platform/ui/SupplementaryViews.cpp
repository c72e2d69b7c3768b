/*
 * Keeps at most one widget per section, made when first visible and dropped when not.
 */
#include "platform/ui/SupplementaryViews.h"

void SupplementaryViews::place(QWidget *owner, int section, const QRect &frame, bool visible,
                               const std::function<QWidget *()> &make) {
    QWidget *view = m_views.value(section);
    if (!visible) {
        if (view) {
            // The entry goes first, so a later place() makes a new view; hiding is immediate,
            // while deleteLater() waits for the event loop.
            m_views.remove(section);
            view->hide();
            view->deleteLater();
        }
        return;
    }
    if (!view) {
        view = make();
        if (!view)
            return;
        view->setParent(owner);
        m_views.insert(section, view);
    }
    view->setGeometry(frame);
    view->show();
}

void SupplementaryViews::clear() {
    for (QWidget *w : std::as_const(m_views))
        w->deleteLater();
    m_views.clear();
}
