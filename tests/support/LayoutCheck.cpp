#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>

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

// Whether a view scrolls with a scroll view's content: its content view, or a view of its own
// that it places in content coordinates (a list's rows, the views above and below the content).
bool isScrollContent(const QWidget *w) {
    return qobject_cast<const ScrollView *>(w->parentWidget()) != nullptr;
}

// The part of a scroll view that shows its content, in its own coordinates: what its views up to
// the window (or an outer scroll view's content) leave of it.
QRect shownPart(const QWidget *sv, const QWidget *window) {
    QRect shown = sv->rect();
    QPoint at;
    for (const QWidget *w = sv; w != window && w->parentWidget(); w = w->parentWidget()) {
        at += w->pos();
        const QWidget *p = w->parentWidget();
        shown &= p->rect().translated(-at);
        if (isScrollContent(p))
            break;
    }
    return shown;
}

// Whether some offset the scroll view can rest at brings `r` (content coordinates) into `shown`.
bool reachable(const ScrollView *sv, const QRect &r, const QRect &shown) {
    const QPointF lo = sv->isScrollEnabled() ? sv->minimumContentOffset() : sv->contentOffset();
    const QPointF hi = sv->isScrollEnabled() ? sv->maximumContentOffset() : sv->contentOffset();
    auto fits = [](int itemLo, int itemHi, int viewLo, int viewHi, qreal offLo, qreal offHi) {
        // Offsets o with itemLo - o >= viewLo and itemHi - o <= viewHi.
        const qreal from = qMax(offLo, qreal(itemHi - viewHi - kSlack));
        const qreal to = qMin(offHi, qreal(itemLo - viewLo + kSlack));
        return from <= to + 0.5;
    };
    return fits(r.left(), r.right(), shown.left(), shown.right(), lo.x(), hi.x()) &&
           fits(r.top(), r.bottom(), shown.top(), shown.bottom(), lo.y(), hi.y());
}

// Where an item leaves a view it sits in: outside the window, cut by its parent, or where no
// scrolling of the scroll view it lies in brings it into view.
QString placeFault(const QWidget *w, const QWidget *window) {
    QRect r = w->geometry();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (isScrollContent(p)) {
            auto *sv = static_cast<const ScrollView *>(p->parentWidget());
            const QRect shown = shownPart(sv, window);
            // In content coordinates: the content view lies at minus the offset.
            r.translate(p->pos() + sv->contentOffset().toPoint());
            if (!reachable(sv, r, shown))
                return QStringLiteral("cannot be scrolled into the view %1 of %2 from %3")
                    .arg(rectText(shown), nameOf(sv, window), rectText(r));
            // Scrolling brings it into the part shown.
            r = shown;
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

// A view parked outside the view it sits in (a side panel before it slides in): nothing of it
// shows, and it is not laid out for the window yet.
bool isParked(const QWidget *w, const QWidget *window) {
    for (const QWidget *at = w->parentWidget(); at && at != window; at = at->parentWidget()) {
        const QWidget *p = at->parentWidget();
        if (p && !isScrollContent(at) && !p->rect().intersects(at->geometry()))
            return true;
    }
    return false;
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
            return elided->shownText() != elided->text() && !elided->shownText().endsWith(QChar(0x2026))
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
        auto *tool = qobject_cast<const QToolButton *>(button);
        const bool beside = !tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
        if (!button->icon().isNull() && beside)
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

// Where an item draws, in its parent's coordinates: a one-line label its text's line where its
// alignment puts it, anything else all of it.
QRect drawnRect(const QWidget *w) {
    auto *label = qobject_cast<const QLabel *>(w);
    if (!label || label->wordWrap() || isRich(label))
        return w->geometry();
    const QRect area = label->contentsRect();
    const QFontMetrics fm = label->fontMetrics();
    const QString shown = qobject_cast<const EndElidedLabel *>(label)
                              ? static_cast<const EndElidedLabel *>(label)->shownText()
                              : label->text();
    const int lines = int(shown.count('\n')) + 1;
    const QSize size(qMin(widestLine(fm, shown), area.width()), qMin(lines * fm.height(), area.height()));
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, area)
        .translated(label->pos());
}

// Two items drawn one over the other; a label in a field's margin is the field's caption.
bool overlap(const QWidget *a, const QWidget *b) {
    const QRect both = drawnRect(a).intersected(drawnRect(b));
    if (both.width() <= kSlack || both.height() <= kSlack)
        return false;
    for (auto [field, other] : {std::pair{a, b}, std::pair{b, a}})
        if (auto *edit = qobject_cast<const QLineEdit *>(field);
            edit && qobject_cast<const QLabel *>(other)) {
            const QRect text = edit->geometry().marginsRemoved(edit->textMargins());
            if (!text.intersects(other->geometry()))
                return false;
        }
    return true;
}
} // namespace

QStringList LayoutCheck::faults(QWidget *window, const Exempt &exempt, const Exempt &overlay) {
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
        if (!isItem(w) || !isShown(w, window) || left(w) || isParked(w, window))
            continue;
        if (const QString fault = placeFault(w, window); !fault.isEmpty())
            out << nameOf(w, window) + " " + fault;
        if (const QString fault = textFault(w); !fault.isEmpty())
            out << nameOf(w, window) + ": " + fault;
        if (!overlay || !overlay(w))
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
