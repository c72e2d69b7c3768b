/*
 * Builds a screen's bar buttons and its centred title. The picture and text forms of showBarButton
 * make a QPushButton and pass it to the form that takes a button, which connects its clicks to the
 * virtual leftButtonTouch or rightButtonTouch and hands it to the navigation item. Unless a screen
 * overrides it, the left touch pops the current screen.
 */
#include "framework/Scene.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SwipeBackGesture.h"
#include "widgets/Palette.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

void Scene::showBarButton(int position, QAbstractButton *button) {
    if (!button || (position != 0 && position != 1))
        return;
    NavigationItem *item = navigationItem();
    if (position == 0) {
        item->setLeftBarButtonItem(nullptr);
        // The connection is unique, so a button shown again on the same side still runs the touch
        // once per click.
        connect(button, &QAbstractButton::clicked, this, &Scene::leftButtonTouch, Qt::UniqueConnection);
        item->setLeftBarButtonItem(new BarButtonItem(button));
        // A custom back button would block the swipe back otherwise.
        if (NavigationController *nav = navigationController())
            nav->interactivePopGestureRecognizer()->setDelegate(nullptr);
    } else {
        item->setRightBarButtonItem(nullptr);
        connect(button, &QAbstractButton::clicked, this, &Scene::rightButtonTouch, Qt::UniqueConnection);
        item->setRightBarButtonItem(new BarButtonItem(button));
    }
}

void Scene::showBarButton(int position, const QString &imageName) {
    // Checked before the button is made: the call at the end would return without taking it, and a
    // button without a parent would leak.
    if (position != 0 && position != 1)
        return;
    const QPixmap picture = Image::imageNamed(imageName);
    auto *button = new QPushButton;
    button->setFlat(true);
    // A picture 24 wide gives a button of 24 by 40, one 100 wide gives 40 by 40.
    button->setFixedSize(qMin(picture.width(), 40), 40);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    button->setStyleSheet("QPushButton { border: none; background: transparent; }");
    showBarButton(position, button);
}

void Scene::showBarButton(int position, const QString &title, const QColor &fontColor) {
    if (position != 0 && position != 1)
        return;
    auto *button = new QPushButton(title);
    QFont bold = button->font();
    bold.setPixelSize(16);
    bold.setBold(true);
    QFont plain = bold;
    plain.setBold(false);
    button->setFont(plain);
    // Measured in bold though the title is drawn plain, which normally leaves the text a little
    // room.
    button->setFixedSize(QFontMetrics(bold).horizontalAdvance(title), 44);
    button->setStyleSheet(QString("QPushButton { border: none; background: transparent; color: %1; }")
                              .arg(Palette::css(fontColor)));
    showBarButton(position, button);
}

void Scene::leftButtonTouch() {
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void Scene::setTitleText(const QString &text) {
    navigationItem()->setTitleView(nullptr);
    // A title never set is null and still gets the label; one set to "" stops here, with the old
    // title view already removed.
    if (title().isEmpty() && !title().isNull())
        return;
    QFont font;
    font.setPixelSize(18);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    auto *holder = new QWidget;
    holder->resize(width, 44);
    auto *label = new QLabel(text, holder);
    // Text that looks like markup, such as "<b>", is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("tag", 100);
    label->setObjectName("titleLabel");
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("color: black; background: transparent;");
    label->setGeometry(0, 0, width, 44);
    navigationItem()->setTitleView(holder);
}
