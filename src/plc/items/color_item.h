#pragma once
// Two optional colours of an object: background and foreground (0x00BBGGRR).

#include "plc/items/base_item.h"

#include <cstdint>
#include <string>

class CFieldSplitter;

class COLORITEM : public BASEITEM {
public:
    // Colours 0x00BBGGRR (foundation/color_value.h); the "no colour" flag, bit
    // 31, is kept and stored as part of the value.
    std::uint32_t back_color = 0xC0C0C0;
    int back_set = 0; // 1 when the background colour applies
    std::uint32_t fore_color = 0;
    int fore_set = 0; // 1 when the foreground colour applies

    const char* GetTypeName() const override { return "COLORITEM"; }

    // True when either colour applies.
    bool IsUsed() const { return back_set != 0 || fore_set != 0; }
    // The colour as "red,green,blue" in decimal.
    std::string GetBackRgbText() const;
    std::string GetForeRgbText() const;

    // The "COLORITEM#" record; empty while the item is not used.
    std::string GetString() const;
    // Reads the record from an object's line; false when it is absent or broken.
    bool FromString(const std::string& line);
};

namespace qv {

// A colour as the records write it: the 32 bits as a signed decimal number, so one
// with bit 31 set is negative.
std::string color_field_text(std::uint32_t color);

// Reads the four colour fields of a record from field `first` on: background set,
// background colour, foreground set, foreground colour (colours bit for bit).
void read_color_fields(const CFieldSplitter& fields, int first, COLORITEM& color);

} // namespace qv
