/*
 * Constructs the collection list; its paging comes from ScenePagedList.
 */
#include "framework/SceneCollectionView.h"

SceneCollectionView::SceneCollectionView(QWidget *parent) : CollectionView(parent) {}
