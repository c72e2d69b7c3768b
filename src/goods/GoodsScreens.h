#pragma once

class Storyboard;

// The goods screens (home tab, catalogue lists, search, activities, merchants, Taobao goods) under their
// storyboard identifiers, with their segues.
namespace GoodsScreens {
void registerScreens(Storyboard *board);
}
