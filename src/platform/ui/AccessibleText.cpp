/*
 * wordsUnder() has gather() walk the widget tree for label texts and their positions, then sorts,
 * removes repeats and joins them. speaksForItself() is the shared test: gathering stops at such a
 * widget, while holdsControls() takes it as proof of something to press.
 */
#include "platform/ui/AccessibleText.h"

#include "platform/ui/CollectionCell.h"
#include "platform/ui/KeyPressable.h"
#include "platform/ui/TableCell.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {
bool speaksForItself(const QWidget *w) {
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const TableCell *>(w) || qobject_cast<const CollectionCell *>(w);
}

using AccessibleText::plainTextOf;

struct Words {
    QPoint at;
    QString text;
};

void gather(const QWidget *root, const QWidget *w, QList<Words> &out) {
    for (QObject *child : w->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        // isHidden() asks about the view itself, so labels still count while an ancestor is not
        // yet shown.
        if (!view || view->isWindow() || view->isHidden() || speaksForItself(view))
            continue;
        if (auto *label = qobject_cast<QLabel *>(view)) {
            // Mapped to root, so that labels nested at different depths can be compared.
            if (const QString text = plainTextOf(label); !text.isEmpty())
                out << Words{label->mapTo(root, QPoint(0, 0)), text};
        }
        gather(root, view, out);
    }
}
} // namespace

QString AccessibleText::plainTextOf(const QLabel *label) {
    const QString text = label->text();
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(text))
        return text.simplified();
    // Parsing the markup drops the tags and resolves entities; simplified() then folds line breaks
    // and runs of spaces into single spaces.
    return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
}

QString AccessibleText::wordsUnder(const QWidget *root) {
    if (!root)
        return {};
    QList<Words> words;
    gather(root, root, words);
    // Tops at 10 and 13 count as one line, so x decides; 10 and 15 are two lines, so the label at
    // 10 comes first.
    std::stable_sort(words.begin(), words.end(), [](const Words &a, const Words &b) {
        // Labels of one line (within a few points) read left to right.
        if (qAbs(a.at.y() - b.at.y()) > 4)
            return a.at.y() < b.at.y();
        return a.at.x() < b.at.x();
    });
    QStringList texts;
    // A text met twice is spoken once, at its first place.
    for (const Words &w : words)
        if (!texts.contains(w.text))
            texts << w.text;
    return texts.join(' ');
}

bool AccessibleText::holdsControls(const QWidget *root) {
    for (QObject *child : root->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        if (!view || view->isWindow() || view->isHidden())
            continue;
        if (speaksForItself(view) || KeyPressable::isPressable(view) || holdsControls(view))
            return true;
    }
    return false;
}

bool AccessibleText::isGroupOfControls(const QWidget *row) {
    return row->accessibleName().isEmpty() && wordsUnder(row).isEmpty() && holdsControls(row);
}

QWidget *AccessibleText::rowOf(const QWidget *w) {
    // Starts at the parent, so w is never its own row, and gives up at the window.
    for (QWidget *up = w ? w->parentWidget() : nullptr; up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<TableCell *>(up) || qobject_cast<CollectionCell *>(up) ||
            qobject_cast<QAbstractButton *>(up))
            return up;
    return nullptr;
}

QString AccessibleText::nameOf(QWidget *w) {
    // Asks the accessible interface, so names an interface works out for itself count, not just
    // those set on the widget.
    QAccessibleInterface *iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}
