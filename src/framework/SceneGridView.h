#pragma once
#include "framework/ScenePagedList.h"
#include "platform/Property.h"
#include "widgets/UIGridView.h"

// A grid list with pull-down refresh, pull-up loading and the end state "没有更多了" once
// `total` is above 0 and the list holds exactly `total` items. See ScenePagedList for the flow.
class SceneGridView : public UIGridView, public ScenePagedList {
    Q_OBJECT
    SF_PROPERTY(int, pageSize, setPageSize)
public:
    explicit SceneGridView(QWidget *parent = nullptr);

protected:
    ScrollView *pagedScrollView() override { return this; }
};
