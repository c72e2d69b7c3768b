/*
 * Holds screen factories and segues in tables keyed by strings and turns identifiers into live
 * screens. performSegue() finds the segue, makes the destination through its factory, lets the
 * source prepare it and runs a StoryboardSegue to show it. Screens and segues must be registered
 * before they are asked for; a failed lookup gives null or false.
 */
#include "platform/ui/Storyboard.h"

#include "platform/ui/ViewController.h"

#include <QDebug>
#include <QMetaObject>
#include <map>
#include <memory>

Storyboard *Storyboard::storyboardWithName(const QString &name) {
    static std::map<QString, std::unique_ptr<Storyboard>> boards;
    // The first request for a name adds an empty slot that is filled below; later requests get the
    // same board. The static map owns the boards, so callers must not delete them.
    std::unique_ptr<Storyboard> &board = boards[name];
    if (!board) {
        board = std::make_unique<Storyboard>();
        board->m_name = name;
    }
    return board.get();
}

void Storyboard::registerViewController(const QString &identifier, Factory factory) {
    // Registering an identifier again replaces its earlier factory.
    m_factories.insert(identifier, std::move(factory));
}

ViewController *Storyboard::instantiateViewControllerWithIdentifier(const QString &identifier) {
    const auto it = m_factories.constFind(identifier);
    if (it == m_factories.constEnd()) {
        qWarning() << "storyboard" << m_name << "has no screen" << identifier;
        return nullptr;
    }
    ViewController *controller = (*it)();
    if (controller)
        controller->setStoryboard(this, identifier);
    return controller;
}

ViewController *Storyboard::instantiateInitialViewController() {
    return m_initial.isEmpty() ? nullptr : instantiateViewControllerWithIdentifier(m_initial);
}

void Storyboard::registerSegue(const QString &sourceClass, const QString &identifier,
                               const QString &destination, StoryboardSegue::Kind kind,
                               StoryboardSegue::Perform custom) {
    m_segues.insert(sourceClass + '/' + identifier, Segue{destination, kind, std::move(custom)});
}

// The result points into m_segues, so it must not be kept across a registerSegue() or clear().
const Storyboard::Segue *Storyboard::findSegue(const ViewController *source,
                                               const QString &identifier) const {
    if (!source)
        return nullptr;
    // The search starts at the object's own class and climbs to its bases, so a segue registered
    // for a derived class wins over one with the same identifier on its base. A class without
    // Q_OBJECT is found under its base's name.
    for (const QMetaObject *mo = source->metaObject(); mo; mo = mo->superClass()) {
        const auto it = m_segues.constFind(QString::fromLatin1(mo->className()) + '/' + identifier);
        if (it != m_segues.constEnd())
            return &*it;
    }
    return nullptr;
}

bool Storyboard::hasSegue(const ViewController *source, const QString &identifier) const {
    return findSegue(source, identifier) != nullptr;
}

bool Storyboard::performSegue(ViewController *source, const QString &identifier, const QVariant &sender) {
    const Segue *segue = findSegue(source, identifier);
    // A null source also ends here, because findSegue() finds nothing for it; below this point
    // source can be used.
    if (!segue) {
        qWarning() << "no segue" << identifier << "from"
                   << (source ? source->metaObject()->className() : "none");
        return false;
    }
    ViewController *destination = instantiateViewControllerWithIdentifier(segue->destination);
    if (!destination)
        return false;
    // The run lives on the stack, so neither prepareForSegue() nor a custom step may keep its
    // pointer.
    StoryboardSegue run(identifier, source, destination, segue->kind, segue->custom);
    // Preparing comes before perform() so that the destination has its data when it is shown.
    source->prepareForSegue(&run, sender);
    run.perform();
    // Nobody took the destination (a custom step that showed nothing): do not leak it.
    if (!destination->parent() && !destination->parentViewController() &&
        !destination->presentingViewController())
        destination->deleteLater();
    // True means the segue ran, even if its destination was just discarded.
    return true;
}

void Storyboard::clear() {
    m_factories.clear();
    m_segues.clear();
    m_initial.clear();
}
