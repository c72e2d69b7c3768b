#pragma once

class Storyboard;

// The money and orders screens under their storyboard identifiers.
namespace MoneyScreens {
void registerScreens(Storyboard *board);
}
