#pragma once

class Storyboard;

// The messages part of the storyboard "Main": the notice list, the "更多" tab's root with the
// screens it opens, and the about screen. Screens of other features that are not registered
// yet get a placeholder.
class MessagesScreens {
public:
    static void registerScreens(Storyboard *board);
};
