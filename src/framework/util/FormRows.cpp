/*
 * Builds the plain widgets of a form at positions the caller gives, with no layout involved. Each
 * becomes a child of the widget passed in, which then owns it.
 */
#include "framework/util/FormRows.h"

#include <QLineEdit>

#include "framework/util/CustomBorder.h"
#include "widgets/FieldAtRest.h"
#include "widgets/Looks.h"
#include "widgets/TypedTextLimit.h"

QWidget *FormRows::panel(QWidget *parent, const QRect &frame) {
    auto *panel = new QWidget(parent);
    panel->setGeometry(frame);
    Looks::fill(panel, Qt::white);
    return panel;
}

QLineEdit *FormRows::field(QWidget *parent, const QString &placeholder, const QRect &frame,
                           const QString &objectName) {
    auto *edit = new QLineEdit(parent);
    TypedTextLimit::apply(edit);
    if (!objectName.isEmpty())
        edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setFrame(false);
    edit->setGeometry(frame);
    QFont font = edit->font();
    font.setPixelSize(15);
    edit->setFont(font);
    FieldAtRest::showStart(edit);
    return edit;
}

QWidget *FormRows::separator(QWidget *panel, int x, int y) {
    // The widget is one point high, so its top border fills it and gives the line the shared
    // border colour.
    auto *line = new QWidget(panel);
    line->setGeometry(x, y, panel->width() - x, 1);
    CustomBorder::addTopBorder(line);
    return line;
}
