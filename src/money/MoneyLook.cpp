/*
 * Creates the form widgets the money screens share and arranges the labels of a card row. The
 * widget functions return children of the given parent at a fixed frame, while lineUp only changes
 * the horizontal position and width of labels that already exist.
 */
#include "money/MoneyLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/FieldAtRest.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/TypedTextLimit.h"

namespace MoneyLook {

QLineEdit *field(QWidget *parent, const QRect &frame, const QString &placeholder) {
    auto *f = new QLineEdit(parent);
    TypedTextLimit::apply(f);
    f->setGeometry(frame);
    f->setPlaceholderText(placeholder);
    f->setTextMargins(95, 0, 10, 0);
    f->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none;"
                                    " border-bottom: 0.5px solid %1; }")
                         .arg(Palette::css(Palette::separator)));
    QFont font = f->font();
    font.setPixelSize(15);
    f->setFont(font);
    FieldAtRest::showStart(f);
    return f;
}

// Example with left 15, right 315 and later labels 60 and 80 wide: they and their gaps take 156,
// so the first label gets at most 144. If its text needs only 100, the second starts at 123 and
// the last at 191, or at 235 with lastAtRight.
void lineUp(const QList<QLabel *> &labels, int left, int right, bool lastAtRight, int otherMax) {
    constexpr int gap = 8;
    if (labels.isEmpty())
        return;
    auto textWidth = [](const QLabel *l) {
        return l->text().isEmpty() ? 0 : l->fontMetrics().horizontalAdvance(l->text()) + 1;
    };
    QList<int> widths;
    int others = 0;
    for (qsizetype i = 1; i < labels.size(); ++i) {
        widths << qMin(textWidth(labels.at(i)), otherMax);
        others += widths.last() + gap;
    }
    QLabel *first = labels.first();
    // Clamped at zero, because wide later labels can use up more than the whole line.
    const int firstWidth = qMax(0, qMin(textWidth(first), right - left - others));
    first->setGeometry(left, first->y(), firstWidth, first->height());
    int x = left + firstWidth + gap;
    for (qsizetype i = 1; i < labels.size(); ++i) {
        QLabel *l = labels.at(i);
        const int w = widths.at(i - 1);
        if (lastAtRight && i == labels.size() - 1)
            x = right - w;
        l->setGeometry(x, l->y(), w, l->height());
        x += w + gap;
    }
}

QPushButton *submitButton(QWidget *parent, const QRect &frame, const QString &title) {
    auto *b = new QPushButton(title, parent);
    b->setGeometry(frame);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(Looks::orangeButton(2));
    return b;
}

QWidget *caption(QWidget *parent, const QRect &frame, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setTextFormat(Qt::PlainText);
    // Where a caption lies over a field, the click passes through and the field still gets it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = l->font();
    font.setPixelSize(15);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Palette::css(Palette::text)));
    return l;
}

} // namespace MoneyLook
