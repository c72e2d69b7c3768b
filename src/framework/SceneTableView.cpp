#include "framework/SceneTableView.h"

SceneTableView::SceneTableView(QWidget *parent) : TableView(parent) {}
