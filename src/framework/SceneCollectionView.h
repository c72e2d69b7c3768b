#pragma once
#include "framework/ScenePagedList.h"
#include "platform/Property.h"
#include "platform/ui/CollectionView.h"

// A collection list with pull-down refresh, pull-up loading and the end state "没有更多了" once
// `total` is above 0 and the list holds exactly `total` items. See ScenePagedList for the flow.
class SceneCollectionView : public CollectionView, public ScenePagedList {
    Q_OBJECT
    SF_PROPERTY(int, pageSize, setPageSize)
public:
    explicit SceneCollectionView(QWidget *parent = nullptr);

protected:
    ScrollView *pagedScrollView() override { return this; }
};
