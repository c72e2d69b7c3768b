#pragma once

// A screen that hears of a failure of its own call that it did not show because it was not on
// screen then (HUD::error); the screen base asks again when it is next shown.
class OffScreenFailureListener {
public:
    virtual ~OffScreenFailureListener() = default;
    virtual void failedOffScreen() = 0;
};
