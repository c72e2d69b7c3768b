/*
 * Lays a hint over a frameless line edit and slides it between the middle and the left edge as
 * focus comes and goes. The constructor builds the children; awakeFromNib connects focus, typing
 * and the return key, so these are handled only after it has run. Each edit is compared with
 * m_lastText to tell the delegate just what was inserted. The field's x also serves as state: 0 at
 * rest, 22 from gaining focus until it is left empty.
 */
#include "widgets/NavSearchBar.h"
#include "widgets/Palette.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>

#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"
#include "widgets/FormChain.h"
#include "widgets/PictureView.h"
#include "widgets/TypedTextLimit.h"

NavSearchBar::NavSearchBar(QWidget *parent) : QWidget(parent) {
    resize(260, 25);
    m_tf = new QLineEdit(this);
    TypedTextLimit::apply(m_tf);
    m_tf->setFrame(false);
    m_tf->setGeometry(0, 0, width(), height());
    m_tf->setStyleSheet("QLineEdit { background: transparent; }");
    QFont f = m_tf->font();
    f.setPixelSize(13);
    m_tf->setFont(f);
    auto *clear =
        m_tf->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    clear->setObjectName("clearAction");
    clear->setText(QStringLiteral("清除"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, &NavSearchBar::clearPressed);
    // textChanged also fires for text set by code, so the button follows that as well.
    connect(m_tf, &QLineEdit::textChanged, clear,
            [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });

    // The placeholder: a magnifier and a hint, centred at rest.
    m_vPH = new QWidget(this);
    // The hint lies above the field, so clicks on it must pass through to give the field focus.
    m_vPH->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_vPH->setGeometry(80, 0, 100, height());
    m_img = new PictureView(QRect(0, 5, 15, 15), m_vPH);
    m_img->setContentMode(PictureView::ScaleAspectFit);
    m_img->setPixmap(QPixmap(":/images/widgets/search_icon.png"));
    m_lb = new QLabel(m_vPH);
    m_lb->setTextFormat(Qt::PlainText);
    m_lb->setGeometry(19, 0, 81, height());
    m_lb->setFont(f);
    m_lb->setText(QStringLiteral("搜索商品"));
    // The hint is drawn over the field, not its placeholder.
    m_tf->setAccessibleName(m_lb->text());
    QPalette pal = m_lb->palette();
    pal.setColor(QPalette::WindowText, Palette::mutedText);
    m_lb->setPalette(pal);
    m_vPH->raise();

    m_look.background = Qt::white;
}

NavSearchBar *NavSearchBar::initWithXib() {
    return Nib::load<NavSearchBar>("NavSearchBar");
}

void NavSearchBar::awakeFromNib() {
    placeAtRest();
    m_tf->installEventFilter(this);
    // textEdited fires for the user's edits only, so text set by code is not reported to the
    // delegate. The unique connection and the check on m_chain keep a second call from doubling
    // the handlers.
    connect(m_tf, &QLineEdit::textEdited, this, &NavSearchBar::textEdited, Qt::UniqueConnection);
    if (!m_chain)
        m_chain = new FormChain(this, {m_tf}, [this] { returnPressed(); });
    // Half the initial height of 25, which makes the ends fully round.
    m_look.cornerRadius = 12.5;
    m_look.masksToBounds = true;
    update();
}

bool NavSearchBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_tf) {
        if (event->type() == QEvent::FocusIn)
            beginEditing();
        else if (event->type() == QEvent::FocusOut)
            endEditing();
    }
    // The focus events are only observed: the base filter lets them through, and the field still
    // handles them itself.
    return QWidget::eventFilter(watched, event);
}

void NavSearchBar::movePlaceholder(const QPoint &topLeft) {
    // No start value is given, so the move begins wherever the hint is now, even halfway through
    // an earlier slide.
    auto *anim = new QPropertyAnimation(m_vPH, "pos", m_vPH);
    anim->setDuration(Animation::duration(300));
    anim->setEndValue(topLeft);
    // With no duration the hint jumps to its place, and the animation, never started, has to be
    // deleted by hand.
    if (anim->duration() == 0) {
        m_vPH->move(topLeft);
        delete anim;
        return;
    }
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void NavSearchBar::beginEditing() {
    placeField(22);
    movePlaceholder(QPoint(5, 0));
    // Sets the base for the first comparison, as code may have changed the text since the last
    // edit.
    m_lastText = m_tf->text();
    if (m_delegate)
        m_delegate->startEditSearch();
}

void NavSearchBar::endEditing() {
    // With text left in it, the field stays at 22 and the magnifier at the left edge; only the
    // hint's words are hidden.
    if (!m_tf->text().isEmpty()) {
        m_lb->hide();
        return;
    }
    m_lb->show();
    placeField(0);
    movePlaceholder(restingPlaceholder());
}

void NavSearchBar::placeField(int x) {
    // A bar narrower than x gives a width of zero, not a negative one.
    m_tf->setGeometry(x, 0, qMax(0, width() - x), height());
}

QPoint NavSearchBar::restingPlaceholder() const {
    const QSize ph = m_vPH->size();
    // At the initial 260 by 25 the centre is (130, 12.5), so a hint of 100 by 25 goes to (80, 0),
    // where the constructor put it.
    return (m_restingCenter - QPointF(ph.width() / 2.0, ph.height() / 2.0)).toPoint();
}

void NavSearchBar::placeAtRest() {
    m_restingCenter = QPointF(width() / 2.0, height() / 2.0);
    m_vPH->move(restingPlaceholder());
}

void NavSearchBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The bar takes the width its screen gives it: the field to its right end, the hint in the
    // middle while nothing is typed.
    placeField(m_tf->x());
    // Only a bar at rest is centred again; otherwise the hint must stay at the left.
    if (m_tf->x() == 0)
        placeAtRest();
}

void NavSearchBar::textEdited(const QString &now) {
    // What this edit put in: the part between the unchanged head and tail.
    const QString &before = m_lastText;
    // From "abc" to "abXc" the head is 2 and the tail 1, which leaves "X". From "abc" to "ac" both
    // are 1 and nothing is left, so a deletion reports an empty string.
    int head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head])
        ++head;
    int tail = 0;
    // The tail may not reach into the head, or repeated letters would count twice: from "aa" to
    // "aaa" the head is 2 and the tail stays 0, giving "a".
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const QString inserted = now.mid(head, now.size() - head - tail);
    // `before` refers to m_lastText, so this must come after the comparison.
    m_lastText = now;
    // Stays hidden even if the edit empties the field; endEditing shows it again.
    m_lb->hide();
    if (m_delegate)
        m_delegate->didChange(inserted);
}

void NavSearchBar::returnPressed() {
    // The keyboard stays up: the field keeps its focus.
    if (m_delegate)
        m_delegate->ClickSearch();
}

// The delegate is told first and can still read the old text. clear() does not emit textEdited, so
// didChange is not called and m_lastText is reset here; otherwise the next edit would be compared
// with the removed text.
void NavSearchBar::clearPressed() {
    if (m_delegate)
        m_delegate->clean();
    m_tf->clear();
    m_lastText.clear();
}

void NavSearchBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    m_look.paintBelow(p, rect());
}
