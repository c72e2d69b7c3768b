/*
 * Sets the shared look of bars and focus ring, finds the screen in front, makes plain and
 * stretched pictures, and checks mobile numbers. The functions are static and keep no state of
 * their own; initUI writes into the appearance objects of the platform classes.
 */
#include "widgets/util/UIUtil.h"

#include <QRegularExpression>

#include "platform/image/ImageOps.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

void UIUtil::initUI() {
    // Taken by reference: the assignments below must reach the shared appearance, not a copy.
    NavigationBar::Appearance &nav = NavigationBar::appearance();
    nav.titleColor = Qt::white;
    QFont title;
    title.setPixelSize(18);
    title.setBold(true);
    nav.titleFont = title;
    QFont item;
    item.setPixelSize(13);
    nav.itemFont = item;
    nav.itemColor = Qt::white;
    nav.itemHighlightedColor = Qt::gray;
    nav.barTintColor = barOrange();
    nav.backButtonImage = Image::imageNamed("back1");
    nav.backButtonCapInsets = QMargins(30, 0, 0, 0);

    TabBar::Appearance &tab = TabBar::appearance();
    tab.barTintColor = Palette::tabBar;
    tab.selectedTitleColor = barOrange();
    tab.titleColor = QColor(124, 124, 124);
    tab.selectedImageTintColor = Qt::transparent;

    FocusRing::appearance().color = Palette::focusRing;
}

ViewController *UIUtil::curViewController() {
    // The app has one window, always at the normal level.
    Window *window = Window::keyWindow();
    if (!window)
        return nullptr;
    const QList<QWidget *> views = window->subviews();
    // Only the first subview is looked at; when no controller owns it, the root answers.
    if (!views.isEmpty())
        if (ViewController *front = ViewController::forView(views.first()))
            return front;
    return window->rootViewController();
}

QImage UIUtil::imageWithColor(const QColor &color, const QSizeF &size) {
    // toSize rounds each side to the nearest whole number, so 10.6 by 4.2 becomes 11 by 4.
    return ImageOps::imageWithColor(color, size.toSize());
}

QImage UIUtil::OriginImage(const QImage &image, const QSizeF &scaleToSize) {
    QImage out = ImageOps::scaledToSize(image, scaleToSize.toSize());
    if (out.isNull() && !scaleToSize.isEmpty()) {
        // Nothing to draw: an empty picture of the size asked for.
        out = QImage(scaleToSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so it has to be cleared before use.
        out.fill(Qt::transparent);
    }
    // At ratio 1 the picture's size in points equals its size in pixels, whatever ratio the source
    // had.
    out.setDevicePixelRatio(1);
    return out;
}

bool UIUtil::isValidateMobile(const QString &mobile) {
    // 15x excludes 154 only, 18x takes every digit; ASCII digits only, the whole text.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "((12[0-9])|(13[0-9])|(15[0-35-9])|(16[0-9])|(17[0-9])|(18[0-9])|(19[0-9]))[0-9]{8}"));
    // Three leading digits and eight more make eleven: 15512345678 passes, while 15412345678,
    // 14012345678 and a number with +86 in front fail.
    return !mobile.isNull() && pattern.match(mobile).hasMatch();
}
