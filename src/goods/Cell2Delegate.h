#pragma once

// The owner of the home tab's four entry buttons: told the value of the pressed one
// (1111, 2222, 3333, 4444 from left to right).
class Cell2Delegate {
public:
    virtual ~Cell2Delegate() = default;
    virtual void pushVC(int value) = 0;
};
