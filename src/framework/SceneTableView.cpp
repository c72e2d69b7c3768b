/*
 * Constructs table lists and, for fillView, lays one over a whole view without margins.
 */
#include "framework/SceneTableView.h"

#include <QVBoxLayout>

SceneTableView::SceneTableView(QWidget *parent) : TableView(parent) {}

void SceneTableView::fill(QWidget *view, SceneTableView *list) {
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}
