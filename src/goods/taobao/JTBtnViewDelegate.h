#pragma once

// The owner of the screenshot bar: its three buttons.
class JTBtnViewDelegate {
public:
    virtual ~JTBtnViewDelegate() = default;
    virtual void cancel() = 0;
    virtual void restart() = 0;
    virtual void save() = 0;
};
