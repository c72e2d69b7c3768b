#pragma once

class Storyboard;

// The money screens and their segues in the storyboard "Main".
class MoneyScreens {
public:
    static void registerScreens(Storyboard *board);
};
