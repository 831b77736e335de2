#pragma once
// Look options of an object. The first four are what the user sets; the next four are
// set by the owning widget when it enables the item and tell which of them the look
// page offers (a setting that is not offered keeps its default meaning).

#include "plc/items/base_item.h"

#include <string>

class LOOKITEM : public BASEITEM {
public:
    int orientation = 0;    // 0 normal, 1 turned
    int value_shown = 1;    // 0 hides the object's title, when offered
    int border_shown = 1;   // the border is drawn only when set, when offered
    int fourth_option = 0;  // a further flag; the widgets use it for the scale side
    int orientation_offered = 0;
    int value_offered = 0;
    int border_offered = 0;
    int fourth_offered = 0;
    int size_cx = 100;      // copied only, not stored
    int size_cy = 100;

    const char* GetTypeName() const override { return "LOOKITEM"; }

    // The "LOOKITEM#" record; empty while the item is not used.
    std::string GetString() const;
    bool FromString(const std::string& line);
};
