#pragma once
#include "platform/ui/StoryboardSegue.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

class ViewController;

// A storyboard: screens by identifier (each made fresh by its factory), the initial screen, and
// segues from a screen class by identifier to a destination identifier. The app's storyboard is
// "Main"; features register their screens and segues in one place at start-up.
class Storyboard : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ViewController *()>;

    static Storyboard *storyboardWithName(const QString &name);

    void registerViewController(const QString &identifier, Factory factory);
    template <typename T> void registerViewController(const QString &identifier) {
        registerViewController(identifier, [] { return new T; });
    }
    bool hasViewController(const QString &identifier) const { return m_factories.contains(identifier); }
    QStringList identifiers() const { return m_factories.keys(); }
    void setInitialViewController(const QString &identifier) { m_initial = identifier; }
    QString initialIdentifier() const { return m_initial; }

    // A new screen, or none (with a warning) for an unknown identifier.
    ViewController *instantiateViewControllerWithIdentifier(const QString &identifier);
    ViewController *instantiateInitialViewController();

    // A segue from screens of sourceClass (or classes derived from it) by its identifier.
    void registerSegue(const QString &sourceClass, const QString &identifier, const QString &destination,
                       StoryboardSegue::Kind kind, StoryboardSegue::Perform custom = {});
    bool hasSegue(const ViewController *source, const QString &identifier) const;
    // Makes the destination, lets the source prepare it, then shows it. False for an unknown segue.
    bool performSegue(ViewController *source, const QString &identifier, const QVariant &sender);

    // Forgets every registration (tests).
    void clear();

private:
    struct Segue {
        QString destination;
        StoryboardSegue::Kind kind;
        StoryboardSegue::Perform custom;
    };
    const Segue *findSegue(const ViewController *source, const QString &identifier) const;

    QString m_name;
    QHash<QString, Factory> m_factories;
    QString m_initial;
    QHash<QString, Segue> m_segues; // "<class>/<identifier>"
};
