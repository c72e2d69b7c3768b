#pragma once

class Storyboard;

// The activities and partner-merchant screens under their storyboard identifiers, with their segues.
namespace ActivityScreens {
void registerScreens(Storyboard *board);
}
