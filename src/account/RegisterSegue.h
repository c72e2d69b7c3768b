#pragma once

class StoryboardSegue;

// The segue from registration to the open-store step: the flow's stack goes back to its first
// screen without animation and the destination is pushed on it, so that the stack then holds
// the sign-in screen and the open-store step only.
class RegisterSegue {
public:
    static void perform(StoryboardSegue *segue);
};
