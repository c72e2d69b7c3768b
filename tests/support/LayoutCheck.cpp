#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

#include "platform/ui/ScrollView.h"
#include "widgets/EndElidedLabel.h"

namespace {
// Half-point hairlines and rounding: a point of slack everywhere.
constexpr int kSlack = 1;

QString nameOf(const QWidget *w, const QWidget *window) {
    QStringList parts;
    for (const QWidget *at = w; at && at != window; at = at->parentWidget())
        parts.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                 : at->objectName());
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (auto *edit = qobject_cast<const QLineEdit *>(w))
        text = edit->text();
    return parts.join('/') + (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text.left(40)));
}

QString rectText(const QRect &r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool isRich(const QLabel *label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// A control or a text a person sees: what the checks are about. Containers and pictures are not.
bool isItem(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return qobject_cast<const QAbstractButton *>(w) != nullptr;
}

bool isShown(const QWidget *w, const QWidget *window) {
    return w->isVisible() && w->width() > 0 && w->height() > 0 && w->window() == window;
}

// The reachable part of a scroll view's content, in content coordinates.
QRect contentExtent(const ScrollView *sv) {
    const QMarginsF in = sv->contentInset();
    const QSizeF size = sv->contentSize();
    return QRect(qRound(-in.left()), qRound(-in.top()),
                 qMax(qRound(size.width() + in.left() + in.right()), sv->width()),
                 qMax(qRound(size.height() + in.top() + in.bottom()), sv->height()));
}

// Where an item leaves a view it sits in: outside the window, cut by its parent, or past the
// end of a scroll view's content.
QString placeFault(const QWidget *w, const QWidget *window) {
    QRect r = w->geometry();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *sv = qobject_cast<const ScrollView *>(p->parentWidget()); sv && sv->contentView() == p) {
            if (!contentExtent(sv).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(r))
                return QStringLiteral("lies past the content %1 of its scroll view at %2")
                    .arg(rectText(contentExtent(sv)), rectText(r));
            // Scrolling brings it into the scroll view.
            r = sv->rect();
            p = sv;
        } else if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
                   area && area->viewport() == p) {
            r = area->rect();
            p = area;
        } else if (!p->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(r)) {
            return p == window ? QStringLiteral("lies outside the window at %1").arg(rectText(r))
                               : QStringLiteral("is cut by %1 %2 at %3")
                                     .arg(nameOf(p, window), rectText(p->rect()), rectText(r));
        }
        if (p == window)
            break;
        r.translate(p->pos());
    }
    return {};
}

int widestLine(const QFontMetrics &fm, const QString &text) {
    int widest = 0;
    for (const QString &line : text.split('\n'))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// A text cut without its "…".
QString textFault(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const int m = label->margin();
        const int indent = qMax(0, label->indent());
        const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + kSlack)
                return QStringLiteral("a wrapped text taller (%1) than its label (%2)")
                    .arg(label->heightForWidth(label->width()))
                    .arg(label->height());
            return {};
        }
        if (auto *elided = qobject_cast<const EndElidedLabel *>(label))
            return elided->isElided() && !elided->shownText().endsWith(QChar(0x2026))
                       ? QStringLiteral("elided without its mark")
                       : QString();
        const int needed = isRich(label) ? label->sizeHint().width() - 2 * m
                                         : widestLine(label->fontMetrics(), label->text()) + indent;
        if (needed > area.width() + kSlack)
            return QStringLiteral("a text %1 wide cut at %2 without \"…\"").arg(needed).arg(area.width());
        const int lines = int(label->text().count('\n')) + 1;
        const QFontMetrics fm = label->fontMetrics();
        if ((lines > 1 ? lines * fm.lineSpacing() - fm.leading() : fm.ascent()) > area.height() + 2 * kSlack)
            return QStringLiteral("a text cut at the top or bottom (%1 lines in %2 points)")
                .arg(lines)
                .arg(area.height());
        return {};
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
        if (button->text().isEmpty())
            return {};
        int needed = widestLine(button->fontMetrics(), button->text());
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (needed > button->width() + kSlack)
            return QStringLiteral("a title %1 wide in a button %2 wide").arg(needed).arg(button->width());
        return {};
    }
    if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
        if (edit->hasFocus() || edit->text().isEmpty())
            return {};
        const QMargins tm = edit->textMargins();
        const int room = edit->width() - tm.left() - tm.right() - 4;
        if (edit->fontMetrics().horizontalAdvance(edit->displayText()) > room && edit->cursorPosition() != 0)
            return QStringLiteral("a field at rest that does not show its text's start");
    }
    return {};
}

// Two items drawn one over the other; a label in a field's margin is the field's caption.
bool overlap(const QWidget *a, const QWidget *b) {
    const QRect both = a->geometry().intersected(b->geometry());
    if (both.width() <= kSlack || both.height() <= kSlack)
        return false;
    for (auto [field, other] : {std::pair{a, b}, std::pair{b, a}})
        if (auto *edit = qobject_cast<const QLineEdit *>(field); edit && qobject_cast<const QLabel *>(other)) {
            const QRect text = edit->geometry().marginsRemoved(edit->textMargins());
            if (!text.intersects(other->geometry()))
                return false;
        }
    return true;
}
} // namespace

QStringList LayoutCheck::faults(QWidget *window, const Exempt &exempt) {
    QStringList out;
    QHash<const QWidget *, QList<const QWidget *>> byParent;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    auto left = [&](const QWidget *w) {
        for (const QWidget *at = w; at && at != window; at = at->parentWidget())
            if (exempt && exempt(at))
                return true;
        return false;
    };
    for (const QWidget *w : all) {
        if (!isItem(w) || !isShown(w, window) || left(w))
            continue;
        if (const QString fault = placeFault(w, window); !fault.isEmpty())
            out << nameOf(w, window) + " " + fault;
        if (const QString fault = textFault(w); !fault.isEmpty())
            out << nameOf(w, window) + ": " + fault;
        byParent[w->parentWidget()] << w;
    }
    for (auto it = byParent.cbegin(); it != byParent.cend(); ++it) {
        const QList<const QWidget *> &items = it.value();
        for (qsizetype i = 0; i < items.size(); ++i)
            for (qsizetype j = i + 1; j < items.size(); ++j)
                if (overlap(items.at(i), items.at(j)))
                    out << QStringLiteral("%1 %2 and %3 %4 overlap")
                               .arg(nameOf(items.at(i), window), rectText(items.at(i)->geometry()),
                                    nameOf(items.at(j), window), rectText(items.at(j)->geometry()));
    }
    out.sort();
    return out;
}
