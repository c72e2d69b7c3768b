/*
 * Runs one banner label over a list through slide in, wait and slide out, each stage started by
 * the end of the one before. The caller's QPointer keeps the label between calls and turns null
 * once it is deleted, so the next message builds a new one.
 */
#include "framework/ListFlashMessage.h"

#include <QTimer>
#include <QVariantAnimation>

#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"

namespace {
const char *kRun = "flashRun";

void slide(ScrollView *list, QLabel *label, qreal from, qreal to, int ms, QEasingCurve curve,
           std::function<void()> done) {
    auto place = [list, label](qreal y) { list->setFloatingFrame(label, QRectF(0, y, list->width(), 20)); };
    // Without a duration the label jumps to its end position and the next stage still follows, at
    // once.
    if (ms <= 0) {
        place(to);
        done();
        return;
    }
    // The label as parent lets show() find and stop a running slide, and ends the slide with the
    // label.
    auto *anim = new QVariantAnimation(label);
    anim->setStartValue(from);
    anim->setEndValue(to);
    anim->setDuration(ms);
    anim->setEasingCurve(curve);
    QObject::connect(anim, &QVariantAnimation::valueChanged, label,
                     [place](const QVariant &v) { place(v.toReal()); });
    QObject::connect(anim, &QVariantAnimation::finished, label, done);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

void ListFlashMessage::show(ScrollView *list, QPointer<QLabel> &label, const QString &text) {
    if (!label) {
        label = new QLabel(list);
        QFont font;
        font.setPixelSize(14);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("background: red; color: white;");
        list->setFloatingFrame(label, QRectF(0, -20, list->width(), 20));
        label->show();
    }
    label->raise();
    label->setText(text);
    // Runs that an earlier message started stop at their next step.
    const int run = label->property(kRun).toInt() + 1;
    label->setProperty(kRun, run);
    for (auto *anim : label->findChildren<QVariantAnimation *>())
        anim->stop();
    QPointer<QLabel> banner = label;
    QPointer<ScrollView> owner = list;
    // Stopping animations leaves a pending wait timer alive. The first message is run 0 + 1 = 1;
    // if a second sets 2, the first one's timer compares 1 with 2 and returns, leaving the new
    // text in place.
    auto current = [banner, run] { return banner && banner->property(kRun).toInt() == run; };
    slide(list, label, -20, 0, Animation::duration(400), QEasingCurve::InOutQuad, [=] {
        if (!current())
            return;
        QTimer::singleShot(Animation::duration(1200), banner, [=] {
            if (!current() || !owner)
                return;
            slide(owner, banner, 0, -20, Animation::duration(400), QEasingCurve::Linear, [=] {
                if (current())
                    banner->deleteLater();
            });
        });
    });
}
