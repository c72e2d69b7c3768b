/*
 * Shows a one-time tip over a window: showInWindow makes the tip unless its key is already stored
 * or on show, sizes it to the window, fills it and holds the overlay keys. setTipsView picks the
 * picture by height; showPicture then draws an SVG and passes its words to addShade, or falls back
 * to a plain image. The button and the overlay keys both end in buttonClick, which stores the key
 * so that showInWindow does not open the tip again.
 */
#include "widgets/TipsView.h"

#include "platform/store/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Window.h"
#include "widgets/Palette.h"
#include "widgets/TipPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr int kTipShadeMarginX = 10;
constexpr int kTipShadeMarginY = 6;
constexpr int kTipShadeInset = 4; // from the screen's edges
} // namespace

TipsView::TipsView(QWidget *parent) : QWidget(parent) {
    // A QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TipsView { background: %1; }").arg(Palette::css(Palette::dimming)));
    img = new QLabel(this);
    img->setScaledContents(true);
    img->setAlignment(Qt::AlignCenter);
    button = new QPushButton("我知道了", this);
    QFont f = button->font();
    f.setPixelSize(15);
    button->setFont(f);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] { buttonClick(button); });
    OverlayAccessible::expose(this, QAccessible::Dialog, QString());
    m_keys = new OverlayKeys(this, [this] { buttonClick(button); });
}

TipsView *TipsView::initWithXib() {
    return Nib::load<TipsView>("TipsView");
}

TipsView *TipsView::showInWindow(Window *window, const QString &tipKey, const QString &imageName) {
    // Null means no tip was opened: no window, a key already stored, or the same tip still open.
    if (!window || UserDefaults::standardUserDefaults()->boolForKey(tipKey) || shownInWindow(window, tipKey))
        return nullptr;
    TipsView *tip = initWithXib();
    tip->setTipsView(tipKey, imageName, window->rect());
    window->insertSubview(tip, 1);
    tip->m_keys->hold();
    OverlayAccessible::announce(tip);
    return tip;
}

TipsView *TipsView::shownInWindow(const Window *window, const QString &tipKey) {
    if (!window)
        return nullptr;
    // A closed tip leaves the window at once (buttonClick), so every child found here is on show.
    const QList<TipsView *> tips = window->findChildren<TipsView *>();
    for (TipsView *tip : tips) {
        if (tip->key == tipKey)
            return tip;
    }
    return nullptr;
}

QString TipsView::variantName(const QString &imageName, int height) {
    // The bounds are exclusive: 480 gives t1_, 490 and 568 give t2_, 667 gives t3_, 670 and up
    // t4_.
    const char *prefix = height < 490 ? "t1_" : height < 570 ? "t2_" : height < 670 ? "t3_" : "t4_";
    return QString::fromLatin1(prefix) + imageName;
}

void TipsView::setTipsView(const QString &tipKey, const QString &imageName, const QRect &frame) {
    // The geometry must be set first: showPicture takes its pixmap size and the scale of the words
    // from it.
    setGeometry(frame);
    key = tipKey;
    if (!UserDefaults::standardUserDefaults()->boolForKey(key))
        showPicture(variantName(imageName, frame.height()));
    button->setStyleSheet("QPushButton { color: white; background: transparent; border: 0.5px solid white;"
                          " border-radius: 2px; }");
}

void TipsView::showPicture(const QString &name) {
    QFile file(Image::pathFor(name));
    const TipPicture picture = name.isEmpty() || !file.open(QIODevice::ReadOnly)
                                   ? TipPicture()
                                   : TipPicture::fromSvg(file.readAll());
    // A bitmap, an unreadable file or a broken SVG ends up here and goes to the label as a plain
    // image, without shades.
    if (!picture.isValid()) {
        img->setPixmap(Image::imageNamed(name));
        return;
    }
    // The drawing at the tip's size; its words each on a shade at the place the drawing gives.
    QPixmap drawing(size());
    drawing.fill(Qt::transparent);
    QSvgRenderer renderer(picture.drawing());
    QPainter painter(&drawing);
    renderer.render(&painter, QRectF(rect()));
    painter.end();
    img->setPixmap(drawing);
    // The axes scale separately: a drawing 375 wide on a tip 414 wide gives sx 1.104, so x 100
    // lands near 110. Text size follows the height's scale.
    const qreal sx = width() / picture.viewSize().width();
    const qreal sy = height() / picture.viewSize().height();
    QStringList said;
    for (const TipPicture::Words &words : picture.words())
        said << words.text;
    setAccessibleName(said.join(QStringLiteral("，")));
    for (const TipPicture::Words &words : picture.words())
        addShade(words.text, QPointF(words.baseline.x() * sx, words.baseline.y() * sy), words.pixelSize * sy,
                 words.anchor);
    // The shades were added after the button and would otherwise lie over it.
    button->raise();
}

void TipsView::addShade(const QString &text, const QPointF &baseline, qreal pixelSize, Qt::Alignment anchor) {
    auto *shade = new QWidget(this);
    shade->setObjectName(QStringLiteral("tipShade"));
    shade->setAttribute(Qt::WA_StyledBackground);
    shade->setStyleSheet(
        QStringLiteral("#tipShade { background: %1; }").arg(Palette::css(Palette::tipShade)));
    auto *words = new QLabel(text, shade);
    words->setObjectName(QStringLiteral("tipWords"));
    words->setTextFormat(Qt::PlainText);
    QFont font = words->font();
    font.setPixelSize(qMax(10, qRound(pixelSize)));
    words->setFont(font);
    words->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    const QFontMetrics metrics(font);
    // Words wider than the screen wrap within it.
    const int widest = width() - 2 * (kTipShadeInset + kTipShadeMarginX);
    // At width 375 the limit is 375 - 2 * 14 = 347, so the widest shade is 367 and keeps 4 free at
    // either side.
    const bool wraps = metrics.horizontalAdvance(text) > widest;
    words->setWordWrap(wraps);
    const QSize textSize =
        wraps ? metrics.boundingRect(QRect(0, 0, widest, height()), Qt::TextWordWrap, text).size()
              : QSize(metrics.horizontalAdvance(text), metrics.height());
    words->setGeometry(kTipShadeMarginX, kTipShadeMarginY, textSize.width(), textSize.height());
    const QSize shadeSize(textSize.width() + 2 * kTipShadeMarginX, textSize.height() + 2 * kTipShadeMarginY);
    // The anchor places the words, not the shade, hence the margin. Right-anchored at 300 with 80
    // of text, the shade is 100 wide and starts at 210, so the words end at 300.
    qreal left = baseline.x() - kTipShadeMarginX;
    if (anchor & Qt::AlignHCenter)
        left = baseline.x() - shadeSize.width() / 2.0;
    else if (anchor & Qt::AlignRight)
        left = baseline.x() + kTipShadeMarginX - shadeSize.width();
    // The drawing gives the line the letters stand on, so the top goes up by the ascent and the
    // margin; wrapped text keeps its first line there.
    const qreal top = baseline.y() - metrics.ascent() - kTipShadeMarginY;
    // A shade never leaves the screen, whatever its words' width.
    const int x = qBound(kTipShadeInset, qRound(left),
                         qMax(kTipShadeInset, width() - kTipShadeInset - shadeSize.width()));
    // The inner qMax keeps the upper bound from dropping below the lower one when a shade is
    // taller than the screen; it then starts at 4.
    const int y = qBound(kTipShadeInset, qRound(top),
                         qMax(kTipShadeInset, height() - kTipShadeInset - shadeSize.height()));
    shade->setGeometry(QRect(QPoint(x, y), shadeSize));
    shade->show();
    shades << shade;
}

void TipsView::buttonClick(QAbstractButton *) {
    UserDefaults::standardUserDefaults()->setBool(true, key);
    m_keys->release();
    hide();
    setParent(nullptr);
    // Deletion waits for the event loop, as this can run inside the clicked signal of the button
    // the tip owns.
    deleteLater();
}

void TipsView::resizeEvent(QResizeEvent *) {
    img->setGeometry(rect());
    // At 375 by 667 the button sits at x 132, y 547, with 84 left below it.
    button->setGeometry((width() - 110) / 2, height() - 120, 110, 36);
}
