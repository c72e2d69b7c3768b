#pragma once
#include <QStringList>

class Storyboard;

// The app shell's part of the storyboard "Main": the tab frame "MainViewController" as the
// initial screen with its five stacks, whose roots are taken from the storyboard by their
// identifiers; tab roots not registered by their own features yet get a TabRootPlaceholder, the open-store
// step a PlaceholderScreen.
class ShellScreens {
public:
    static void registerScreens(Storyboard *board);
    // The identifiers of the five tab roots, in tab order, and the tabs' titles.
    static const QStringList &tabRootIdentifiers();
    static const QStringList &tabTitles();
};
