/*
 * Names text fields for screen readers as they appear. An application-wide event filter catches
 * each field's show event and passes the field to name(), which looks for a caption among the
 * sibling labels and falls back to the placeholder. The name given is also kept as a property on
 * the field, so that a later show can tell it from one the app set.
 */
#include "platform/ui/FieldNames.h"

#include "platform/ui/AccessibleText.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
const char *kGivenFieldName = "sf_givenAccessibleName";

QString placeholderOf(const QWidget *field) {
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->placeholderText();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(field))
        return edit->placeholderText();
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->placeholderText();
    return {};
}

// The shown label nearest before the field on its line, else just above it, among the views
// beside it.
QString captionOf(const QWidget *field) {
    const QWidget *parent = field->parentWidget();
    if (!parent)
        return {};
    // Only direct children of the same parent are compared, so both geometries share one
    // coordinate system.
    const QRect at = field->geometry();
    const QLabel *best = nullptr;
    int bestGap = 0;
    for (auto *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // A label not yet shown with its parent counts; one hidden on purpose does not.
        const bool hidden = label->isHidden() && label->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (hidden || label->text().trimmed().isEmpty())
            continue;
        const QRect l = label->geometry();
        // Stays -1 for a label in no caption position. Labels above get 1000 added, so one on the
        // field's line wins: 8 pixels to the left scores 8, 5 pixels above scores 1005. On a tie
        // the earlier child stays.
        int gap = -1;
        const bool sameLine = l.top() < at.center().y() && l.bottom() > at.center().y();
        if (sameLine && l.right() <= at.left() + 4)
            gap = at.left() - l.right();
        else if (sameLine && l.left() >= at.left() && l.right() <= at.center().x())
            gap = l.left() - at.left(); // a caption laid over the field's start
        else if (l.bottom() <= at.top() + 2 && at.top() - l.bottom() < 12 && l.left() < at.right() &&
                 l.right() > at.left())
            gap = 1000 + at.top() - l.bottom();
        if (gap >= 0 && (!best || gap < bestGap)) {
            best = label;
            bestGap = gap;
        }
    }
    if (!best)
        return {};
    // Drops colons, full-width or plain, wherever they stand, so "Name:" is spoken as "Name".
    return AccessibleText::plainTextOf(best).remove(QChar(0xff1a)).remove(':').simplified();
}
} // namespace

void FieldNames::install() {
    // The static initialiser runs once, so repeated calls still install a single filter; the
    // QApplication must exist by then.
    static FieldNames *names = [] {
        auto *filter = new FieldNames;
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(names);
}

bool FieldNames::isField(const QObject *object) {
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object) ||
           qobject_cast<const QTextEdit *>(object);
}

void FieldNames::name(QWidget *field) {
    const QString given = field->property(kGivenFieldName).toString();
    // A name that differs from the recorded one came from the app and is kept. An empty name, or
    // one given here before, is worked out again.
    if (!field->accessibleName().isEmpty() && field->accessibleName() != given)
        return;
    QString name = captionOf(field);
    if (name.isEmpty())
        name = placeholderOf(field).simplified();
    // An empty result is recorded too, and below it clears a name given earlier.
    field->setProperty(kGivenFieldName, name);
    // Setting a name tells the screen reader, which asks for the field's interface again.
    if (field->accessibleName() != name)
        field->setAccessibleName(name);
}

bool FieldNames::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && isField(watched))
        name(static_cast<QWidget *>(watched));
    // The event is only observed, so the field still gets it.
    return false;
}
