#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class ViewController;

// One run of a segue: its identifier, the screen it starts from and the screen it shows.
class StoryboardSegue : public QObject {
    Q_OBJECT
public:
    enum Kind { Push, Modal, Custom };
    using Perform = std::function<void(StoryboardSegue *)>;

    StoryboardSegue(const QString &identifier, ViewController *source, ViewController *destination, Kind kind,
                    Perform custom = {});

    QString identifier() const { return m_identifier; }
    ViewController *sourceViewController() const { return m_source; }
    ViewController *destinationViewController() const { return m_destination; }
    Kind kind() const { return m_kind; }
    // Shows the destination: pushed onto the source's stack, presented, or as the custom step says.
    void perform();

private:
    QString m_identifier;
    QPointer<ViewController> m_source;
    QPointer<ViewController> m_destination;
    Kind m_kind;
    Perform m_custom;
};
