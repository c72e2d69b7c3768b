/*
 * Supplies a bare page for a tab, with a label centred on the background colour. The name given at
 * construction doubles as object name and as fallback text.
 */
#include "app/TabRootPlaceholder.h"

#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QVBoxLayout>

TabRootPlaceholder::TabRootPlaceholder(const QString &name, QObject *parent)
    : ViewController(parent), m_name(name) {
    setObjectName(name);
}

QWidget *TabRootPlaceholder::loadView() {
    auto *view = new QWidget;
    view->resize(Screen::size());
    Looks::fill(view, Palette::background);
    // Read once: a title set after loading does not change the label.
    auto *label = new QLabel(title().isEmpty() ? m_name : title(), view);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("color: rgb(160, 160, 160); font-size: 15px;");
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(label);
    return view;
}
