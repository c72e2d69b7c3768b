/*
 * Shows a segue's destination as its kind asks, doing nothing when either screen is gone.
 */
#include "platform/ui/StoryboardSegue.h"

#include "platform/ui/NavigationController.h"

#include <QDebug>

StoryboardSegue::StoryboardSegue(const QString &identifier, ViewController *source,
                                 ViewController *destination, Kind kind, Perform custom)
    : m_identifier(identifier), m_source(source), m_destination(destination), m_kind(kind),
      m_custom(std::move(custom)) {}

void StoryboardSegue::perform() {
    // Both are QPointers, so a screen deleted since construction reads as null here.
    if (!m_source || !m_destination)
        return;
    switch (m_kind) {
    case Push:
        // A source that is itself a navigation controller takes the push; any other source uses
        // the stack it sits in.
        if (NavigationController *nav = qobject_cast<NavigationController *>(m_source.data())
                                            ? qobject_cast<NavigationController *>(m_source.data())
                                            : m_source->navigationController()) {
            nav->pushViewController(m_destination, true);
        } else {
            qWarning() << "segue" << m_identifier << "pushes from a screen outside a navigation stack";
            m_source->presentViewController(m_destination, true);
        }
        break;
    case Modal:
        m_source->presentViewController(m_destination, true);
        break;
    case Custom:
        // Calling an empty std::function would throw, so a custom segue without a step shows
        // nothing.
        if (m_custom)
            m_custom(this);
        break;
    }
}
