#pragma once

// The owner of the condition bar: the sort code of a tap, and the side-list button's code.
class SelConditionCellDelegate {
public:
    virtual ~SelConditionCellDelegate() = default;
    virtual void selConditionCell(int code) = 0;
    virtual void selConditionCell2(int code) = 0;
};
