#pragma once
// A value range.

#include "plc/items/base_item.h"

#include <string>

class MINMAX : public BASEITEM {
public:
    double minimum = 0.0;
    double maximum = 100.0;

    const char* GetTypeName() const override { return "MINMAX"; }

    // The "MINMAX[index]#" record; empty while the item is not used.
    std::string GetString(int index) const;
    // Reads the record of the given index ("MINMAX#" also serves index 0).
    bool FromString(const std::string& line, int index);
};
