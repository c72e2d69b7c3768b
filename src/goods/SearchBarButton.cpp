/*
 * Draws a white pill with an icon over it, and on a tap performs a segue on the view controller it
 * was given. The segue is chosen by that controller's class, so the controller must be set before
 * a tap can open anything; titleOf does this while installing the view as title view.
 */
#include "goods/SearchBarButton.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

SearchBarButton::SearchBarButton(QWidget *parent) : QWidget(parent) {
    btn = new QPushButton(QStringLiteral("搜索商品"), this);
    btn->setFocusPolicy(Qt::NoFocus);
    img = new QLabel(this);
    img->setScaledContents(true);
    // The icon lies over the button, so without this a tap on it would not reach the button.
    img->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(btn, &QPushButton::clicked, this, &SearchBarButton::searchBarBtnClick);
    resize(Screen::width() - 120, 30);
}

SearchBarButton *SearchBarButton::instanceSearchBarButton(QWidget *parent) {
    SearchBarButton *view = Nib::load<SearchBarButton>(QStringLiteral("SearchBarButton"));
    if (view && parent)
        view->setParent(parent);
    return view;
}

SearchBarButton *SearchBarButton::titleOf(ViewController *vc) {
    SearchBarButton *button = instanceSearchBarButton();
    button->setVc(vc);
    vc->navigationItem()->setTitleView(button);
    return button;
}

void SearchBarButton::awakeFromNib() {
    img->setPixmap(Image::imageNamed("search_icon.png"));
    roundButton();
}

void SearchBarButton::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    btn->setGeometry(rect());
    img->setGeometry(12, (height() - 14) / 2, 14, 14);
    // The radius follows the height, so it is redone once the button has its new geometry: 30 high
    // gives 15.
    roundButton();
}

// Rounded to half the button's height, so it reads as a pill.
void SearchBarButton::roundButton() {
    btn->setProperty("cornerRadius", btn->height() / 2.0);
    btn->setStyleSheet(QStringLiteral("QPushButton { background: white; color: rgb(170,170,170); "
                                      "font-size: 13px; text-align: left; padding-left: 32px; "
                                      "border: none; border-radius: %1px; }")
                           .arg(btn->height() / 2.0));
}

void SearchBarButton::searchBarBtnClick() {
    // Flips on each tap, even when no screen opens.
    isClick = !isClick;
    // The QPointer turns null once the controller is destroyed.
    if (!m_vc)
        return;
    // Matching by class name accepts subclasses too and needs no header of either screen.
    if (m_vc->inherits("ProductIndexViewController"))
        m_vc->performSegueWithIdentifier(QStringLiteral("ProductSearchViewController"));
    else if (m_vc->inherits("ALProductViewController"))
        m_vc->performSegueWithIdentifier(QStringLiteral("ALProductSearchViewController"));
}
