#pragma once
// How the shown value of an object is formatted as a number.

#include "plc/items/base_item.h"

#include <cstdint>
#include <string>

class SHOWFORMAT : public BASEITEM {
public:
    int plus_sign = 0;            // nonzero: a "+" is always shown
    // Number format of a version-0 or version-1 record; the widget base copies it into
    // its first binding's display format when old_present is set.
    int old_format = 0;
    std::uint8_t old_digits = 0;
    int old_sign = 0;
    int old_present = 0;
    int format_mode = 1;          // 0 automatic, 1 fixed point, 2 exponential
    std::int8_t precision = -1;   // digits after the decimal point; -1 automatic
    std::int8_t width = -1;       // minimum width, padded with leading zeros; -1 none
    std::string prefix;           // shown before the value
    std::string suffix;           // shown after it
    int text_flag = 0;            // nonzero: `text` goes to the exported variable record
    std::string text;

    const char* GetTypeName() const override { return "SHOWFORMAT"; }

    // "fix" for mode 1, "exp" for mode 2, "auto" otherwise.
    std::string GetModeName() const;

    // The "DATAFORMAT[index]#" record; empty while the item is not used.
    std::string GetString(int index) const;
    // Reads the record of the given index ("DATAFORMAT#" also serves index 0).
    bool FromString(const std::string& line, int index);
};
