/*
 * Builds a page with one centred label, whose text is chosen once, when the view loads.
 */
#include "app/PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString &title, QObject *parent) : BaseViewController(parent) {
    if (!title.isEmpty())
        setTitle(title);
}

void PlaceholderScreen::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto *layout = new QVBoxLayout(view());
    // The address wins over the title; one set after this point does not reach the label.
    auto *label = new QLabel(m_strUrl.isEmpty() ? title() : m_strUrl, view());
    label->setObjectName("placeholderText");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
