#include "framework/SceneGridView.h"

#include "framework/SceneGridViewDelegate.h"

SceneGridView::SceneGridView(QWidget *parent) : UIGridView(parent) {
    // A screen that answers sceneGridViewDidScroll hears every scroll of the grid.
    connect(this, &ScrollView::didScroll, this, [this] {
        if (auto *listener = dynamic_cast<SceneGridViewDelegate *>(sceneDelegate()))
            listener->sceneGridViewDidScroll(this);
    });
}
