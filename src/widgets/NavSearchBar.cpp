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

NavSearchBar::NavSearchBar(QWidget *parent) : QWidget(parent) {
    resize(260, 25);
    m_tf = new QLineEdit(this);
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
    connect(m_tf, &QLineEdit::textChanged, clear,
            [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });

    // The placeholder: a magnifier and a hint, centred at rest.
    m_vPH = new QWidget(this);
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
    m_restingCenter = QPointF(width() / 2.0, height() / 2.0);
    const QSize ph = m_vPH->size();
    m_vPH->move((m_restingCenter - QPointF(ph.width() / 2.0, ph.height() / 2.0)).toPoint());
    m_tf->installEventFilter(this);
    connect(m_tf, &QLineEdit::textEdited, this, &NavSearchBar::textEdited, Qt::UniqueConnection);
    if (!m_chain)
        m_chain = new FormChain(this, {m_tf}, [this] { returnPressed(); });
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
    return QWidget::eventFilter(watched, event);
}

void NavSearchBar::movePlaceholder(const QPoint &topLeft) {
    auto *anim = new QPropertyAnimation(m_vPH, "pos", m_vPH);
    anim->setDuration(Animation::duration(300));
    anim->setEndValue(topLeft);
    if (anim->duration() == 0) {
        m_vPH->move(topLeft);
        delete anim;
        return;
    }
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void NavSearchBar::beginEditing() {
    m_tf->move(22, 0);
    movePlaceholder(QPoint(5, 0));
    m_lastText = m_tf->text();
    if (m_delegate)
        m_delegate->startEditSearch();
}

void NavSearchBar::endEditing() {
    if (!m_tf->text().isEmpty()) {
        m_lb->hide();
        return;
    }
    m_lb->show();
    m_tf->move(0, 0);
    const QSize ph = m_vPH->size();
    movePlaceholder((m_restingCenter - QPointF(ph.width() / 2.0, ph.height() / 2.0)).toPoint());
}

void NavSearchBar::textEdited(const QString &now) {
    // What this edit put in: the part between the unchanged head and tail.
    const QString &before = m_lastText;
    int head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head])
        ++head;
    int tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const QString inserted = now.mid(head, now.size() - head - tail);
    m_lastText = now;
    m_lb->hide();
    if (m_delegate)
        m_delegate->didChange(inserted);
}

void NavSearchBar::returnPressed() {
    // The keyboard stays up: the field keeps its focus.
    if (m_delegate)
        m_delegate->ClickSearch();
}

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
