#pragma once
#include <QString>

class ViewController;
class Window;

// The screens registered on the main storyboard, for tests that walk every one of them.
namespace RegisteredScreens {
// One row per registered screen, in an "identifier" column.
void addRows();
ViewController *make(const QString &identifier);
// A frame of screens (a stack, the tabs), whose screens are registered on their own.
bool holdsScreens(const ViewController *screen);
// Shown in the window as the app shows it: a frame as it is, a plain screen in a stack (whose
// bar holds its title view).
void show(Window &window, ViewController *screen);
// Takes the window's root off and deletes it.
void takeDown(Window &window);
} // namespace RegisteredScreens
