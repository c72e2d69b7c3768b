#pragma once

// The storyboard "Main": every screen under its identifier, the initial screen and the segues.
// Each feature adds its lines to MainStoryboard.cpp.
class MainStoryboard {
public:
    // Registers everything once (later calls do nothing).
    static void registerAll();
};
