#include "widgets/TipsView.h"

#include "platform/store/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "widgets/Palette.h"

TipsView::TipsView(QWidget *parent) : QWidget(parent) {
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
}

TipsView *TipsView::initWithXib() {
    return Nib::load<TipsView>("TipsView");
}

TipsView *TipsView::showInWindow(Window *window, const QString &tipKey, const QString &imageName) {
    if (!window || UserDefaults::standardUserDefaults()->boolForKey(tipKey) || shownInWindow(window, tipKey))
        return nullptr;
    TipsView *tip = initWithXib();
    tip->setTipsView(tipKey, imageName, window->rect());
    window->insertSubview(tip, 1);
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
    const char *prefix = height < 490 ? "t1_" : height < 570 ? "t2_" : height < 670 ? "t3_" : "t4_";
    return QString::fromLatin1(prefix) + imageName;
}

void TipsView::setTipsView(const QString &tipKey, const QString &imageName, const QRect &frame) {
    setGeometry(frame);
    key = tipKey;
    if (!UserDefaults::standardUserDefaults()->boolForKey(key))
        img->setPixmap(Image::imageNamed(variantName(imageName, frame.height())));
    button->setStyleSheet("QPushButton { color: white; background: transparent; border: 0.5px solid white;"
                          " border-radius: 2px; }");
}

void TipsView::buttonClick(QAbstractButton *) {
    UserDefaults::standardUserDefaults()->setBool(true, key);
    hide();
    setParent(nullptr);
    deleteLater();
}

void TipsView::resizeEvent(QResizeEvent *) {
    img->setGeometry(rect());
    button->setGeometry((width() - 110) / 2, height() - 120, 110, 36);
}
