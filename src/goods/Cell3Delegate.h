#pragma once

class Banner;

// The owner of the home tab's goods zones: told the banner made from the pressed zone.
class Cell3Delegate {
public:
    virtual ~Cell3Delegate() = default;
    virtual void pushNextVC(Banner *banner) = 0;
};
