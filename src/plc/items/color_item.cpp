#include "plc/items/color_item.h"

#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

#include <cstdint>

namespace {

// "red,green,blue" of a 0x00BBGGRR colour.
std::string color_rgb_text(std::uint32_t color)
{
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

} // namespace

std::string COLORITEM::GetBackRgbText() const { return color_rgb_text(back_color); }
std::string COLORITEM::GetForeRgbText() const { return color_rgb_text(fore_color); }

std::string COLORITEM::GetString() const
{
    if (!IsValid())
        return {};
    // Colours are written as signed numbers, so one with bit 31 set is negative.
    return "COLORITEM#0,\t\t\t\t\t " + std::to_string(back_set) + "," +
           std::to_string(static_cast<std::int32_t>(back_color)) + ",\t\t\t\t\t " +
           std::to_string(fore_set) + "," + std::to_string(static_cast<std::int32_t>(fore_color)) +
           ";";
}

bool COLORITEM::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "COLORITEM#", record))
        return false;
    CFieldSplitter fields(record, ",");
    if (qv::item_record_version(fields, 0) < 0)
        return false;
    std::int32_t color = 0;
    fields.GetField(1, back_set);
    fields.GetField(2, color);
    back_color = static_cast<std::uint32_t>(color);
    fields.GetField(3, fore_set);
    fields.GetField(4, color);
    fore_color = static_cast<std::uint32_t>(color);
    return true;
}
