/*
 * Builds a two-button menu that slides open and shut by animating its height. `show` puts a
 * transparent sibling under the menu to catch taps elsewhere, and `hidden` takes it away once the
 * slide ends. A button press stores its number and then closes the menu in the same way.
 */
#include "goods/taobao/ALPopupView.h"

#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"

namespace {
QPushButton *menuButton(QWidget *parent, const QString &title, const QString &picture) {
    auto *b = new QPushButton(title, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(QIcon(Image::imageNamed(picture)));
    b->setIconSize(QSize(16, 16));
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: white; font-size: 13px; border: none; background: transparent; }"
                       "QPushButton:pressed { background: rgba(255,255,255,40); }"));
    return b;
}
} // namespace

ALPopupView::ALPopupView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ALPopupView { background: rgba(40,40,40,230); border-radius: 3px; }"));
    btn1 = menuButton(this, QStringLiteral("我的收藏"), QStringLiteral("menu_collect.png"));
    btn2 = menuButton(this, QStringLiteral("浏览记录"), QStringLiteral("menu_record.png"));
    btn1->setGeometry(0, 0, 100, 35);
    btn2->setGeometry(0, 35, 100, 35);
    connect(btn1, &QPushButton::clicked, this, [this] { btnClick(btn1); });
    connect(btn2, &QPushButton::clicked, this, [this] { btnClick(btn2); });
    awakeFromNib();
}

ALPopupView *ALPopupView::instanceALPopupView(QWidget *parent) {
    return new ALPopupView(parent);
}

ALPopupView::~ALPopupView() {
    // Between openings the background has no parent, so nothing else would delete it. If the host
    // destroyed it while the menu was open, the QPointer is already null.
    delete m_background;
}

QRect ALPopupView::closedFrame() const {
    // On a screen 390 wide the menu starts at x = 280 and ends at 380, 10 from the right edge.
    // Height 0 clips both buttons away; the open height of 70 fits their two rows of 35.
    return QRect(m_mainBounds.width() - 110, 0, 100, 0);
}

QRect ALPopupView::openFrame() const {
    return QRect(m_mainBounds.width() - 110, 0, 100, 70);
}

void ALPopupView::awakeFromNib() {
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    setGeometry(closedFrame());
    CustomBorder::addBottomBorderWithBorderWidth(btn1, 0.5, QColor(90, 90, 90));
    m_background = new QWidget;
    m_background->setGeometry(m_mainBounds);
    m_background->setAttribute(Qt::WA_NoSystemBackground);
    auto *tap = new TapGestureRecognizer(m_background, [this] { tapClick(); });
    tap->setParent(m_background);
    hidden();
}

// `isShow` changes when a slide starts, not when it ends, so a press during the opening already
// counts as a close.
void ALPopupView::Click() {
    if (isShow)
        hidden();
    else
        show();
}

void ALPopupView::show() {
    if (QWidget *host = parentWidget(); host && m_background) {
        m_background->setParent(host);
        m_background->setGeometry(m_mainBounds);
        // Changing a widget's parent hides it, so the background must be shown again at each
        // opening. `stackUnder` works only between siblings, which is why the parent is set first.
        m_background->QWidget::show();
        m_background->stackUnder(this);
        raise();
    }
    // The qualified call is needed: a plain `show()` would call this method again without end.
    QWidget::show();
    ViewAnimation::animateFrame(this, openFrame(), kDurationMs);
    isShow = true;
}

void ALPopupView::hidden() {
    // The callback holds its own guarded pointer and not `this`, as the background may be gone
    // when the slide ends.
    QPointer<QWidget> background = m_background;
    ViewAnimation::animateFrame(this, closedFrame(), kDurationMs, [background] {
        if (background) {
            background->hide();
            background->setParent(nullptr);
        }
    });
    isShow = false;
}

void ALPopupView::btnClick(QPushButton *sender) {
    setSelBtn(sender == btn1 ? 0 : 1);
    hidden();
}
