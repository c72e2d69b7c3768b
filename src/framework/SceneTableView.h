#pragma once
#include "framework/ScenePagedList.h"
#include "platform/Property.h"
#include "platform/ui/TableView.h"

// A table list with pull-down refresh, pull-up loading and the end state "没有更多了" once
// `total` is above 0 and the list holds exactly `total` items. See ScenePagedList for the flow.
class SceneTableView : public TableView, public ScenePagedList {
    Q_OBJECT
    SF_PROPERTY(int, pageSize, setPageSize)
public:
    explicit SceneTableView(QWidget *parent = nullptr);

    // A list over the whole of `screen`'s view, fed, told and paged by the screen (its data
    // source, delegate and scene), page 1 set up; headers and footers are the screen's to add.
    template <class ListScreen> static SceneTableView *fillView(ListScreen *screen) {
        auto *list = new SceneTableView(screen->view());
        fill(screen->view(), list);
        list->setDataSource(screen);
        list->setDelegate(screen);
        list->setSceneDelegate(screen);
        list->initPage();
        return list;
    }

protected:
    ScrollView *pagedScrollView() override { return this; }

private:
    static void fill(QWidget *view, SceneTableView *list);
};
