#pragma once
// Colours of the shown value by range: the colours of the first and of the second
// range, each with its limit.

#include "plc/items/base_item.h"
#include "plc/items/color_item.h"

#include <string>

class COLORMINMAX : public BASEITEM {
public:
    // The embedded items keep their own valid flag and mode, which this item neither
    // sets nor stores.
    COLORITEM first;
    COLORITEM second;
    double first_limit = 0.0;
    double second_limit = 0.0;

    const char* GetTypeName() const override { return "COLORMINMAX"; }

    // The "COLORMINMAX#" record; empty while the item is not used.
    std::string GetString() const;
    bool FromString(const std::string& line);
};
