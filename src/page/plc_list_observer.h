#pragma once
// Told whenever a page has rebuilt its PLC list (the element list), so that a
// window showing the list's records fills its rows again instead of keeping
// pointers to the records the rebuild replaced.

namespace qv {

class PlcListObserver {
public:
    virtual ~PlcListObserver() = default;
    virtual void PlcListRebuilt() = 0;
};

} // namespace qv
