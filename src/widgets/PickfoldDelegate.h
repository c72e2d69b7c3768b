#pragma once

class Pickfold;

// The owner of an open drop-down. After a choice it hears select, then cancel; after a tap
// outside, only cancel (drop the panel there).
class PickfoldDelegate {
public:
    virtual ~PickfoldDelegate() = default;
    virtual void pickfoldDelegateSelect(Pickfold *) {}
    virtual void pickfoldDelegateCancel(Pickfold *) {}
};
