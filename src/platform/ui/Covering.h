#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// What an overlay covers is, while the overlay shows, out of the Tab chain, out of the
// accessible tree (the window's accessible children leave it out) and takes no keys, as the
// phone keeps a covered screen from the keyboard and the screen reader. It stays drawn: a
// see-through overlay (an alert or a sheet over its dimming, the guide) shows it beneath.
//
//   Covering::cover(sheet);                  // every subview of the window stacked under sheet
//   Covering::cover(sheet, screen->view());  // only that part
//
// The focus leaves the covered part for the overlay itself (set it on the overlay's own
// default control after the call); when the covering ends the focus goes back to the widget
// that had it, if the focus is then inside the overlay or nowhere. A covering ends when the
// overlay hides or goes, or with uncover(). Covering again an overlay that covers replaces it.
class Covering : public QObject {
    Q_OBJECT
public:
    static void cover(QWidget *overlay, QWidget *covered = nullptr);
    static void uncover(QWidget *overlay);
    // The widget lies in a part that a shown overlay covers.
    static bool isCovered(const QWidget *widget);
    // The parts covered now: each with all that lies inside it.
    static QList<QWidget *> coveredParts();

    ~Covering() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Covering(QWidget *overlay, QWidget *covered);
    QList<QWidget *> parts() const;
    void takeFocus();
    void end();

    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_covered;
    QPointer<QWidget> m_focusBefore;
    bool m_ended = false;
};
