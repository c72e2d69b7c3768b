#pragma once

class Storyboard;

// The store's screens and segues in the storyboard "Main"; registered before the shell's
// placeholders so that the real screens take their identifiers.
class StoreScreens {
public:
    static void registerScreens(Storyboard *board);
};
