/*
 * Draws a spinner from two pictures that both fill the view, the outer one turned by an animation
 * that feeds angles into setRotation. awakeFromNib starts it, so a view made by the constructor
 * alone stands still until startAnimation is called. Both child pointers are guarded and turn null
 * if a child is deleted.
 */
#include "widgets/LoadingView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

void TurningImageView::setRotation(qreal radians) {
    m_rotation = radians;
    update();
}

void TurningImageView::paintEvent(QPaintEvent *) {
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the rotation, so the picture, drawn from minus half
    // its size, turns about its own middle.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_rotation * 180.0 / M_PI);
    p.drawPixmap(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), pm, pm.rect());
}

LoadingView::LoadingView(QWidget *parent) : QWidget(parent) {
    resize(37, 37);
    imgOut = new TurningImageView(this);
    imgOut->setPixmap(Image::imageNamed("loading_out"));
    imgIn = new QLabel(this);
    imgIn->setScaledContents(true);
    imgIn->setPixmap(Image::imageNamed("loading_in"));
    setAttribute(Qt::WA_TranslucentBackground);
}

LoadingView *LoadingView::initWithXib() {
    return Nib::load<LoadingView>("LoadingView");
}

void LoadingView::awakeFromNib() {
    startAnimation();
}

void LoadingView::resizeEvent(QResizeEvent *) {
    if (imgOut)
        imgOut->setGeometry(rect());
    if (imgIn)
        imgIn->setGeometry(rect());
}

void LoadingView::startAnimation() {
    // Ends an earlier run first, or two animations would set the same angle in turn.
    stopAnimation();
    if (!imgOut)
        return;
    // One full turn a second from where the picture stands, 30 times over.
    auto *turn = new QVariantAnimation(this);
    // Drops whole turns so the angle does not grow with repeated starts: 7 radians becomes about
    // 0.72, which looks the same.
    const qreal from = std::fmod(imgOut->rotation(), 2 * M_PI);
    turn->setStartValue(from);
    turn->setEndValue(from + 2 * M_PI);
    turn->setDuration(Animation::duration(1000));
    turn->setLoopCount(30);
    connect(turn, &QVariantAnimation::valueChanged, imgOut, [this](const QVariant &v) {
        if (imgOut)
            imgOut->setRotation(v.toReal());
    });
    m_turn = turn;
    // The animation deletes itself once stopped or finished, and the guarded m_turn then becomes
    // null.
    turn->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoadingView::stopAnimation() {
    if (m_turn)
        m_turn->stop();
}

bool LoadingView::isAnimating() const {
    // The state is checked too, because that deletion waits for the event loop and m_turn stays
    // set until then.
    return m_turn && m_turn->state() == QAbstractAnimation::Running;
}
