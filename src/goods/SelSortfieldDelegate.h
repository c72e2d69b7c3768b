#pragma once

// The owner of a sort bar: told the code of the tapped button (its tag − 30000).
class SelSortfieldDelegate {
public:
    virtual ~SelSortfieldDelegate() = default;
    virtual void selSortfieldCell(int code) = 0;
};
