/*
 * Writes and reads the COLORITEM record and provides the colour-field helpers that COLORMINMAX
 * also uses. GetString emits version 0, then each set flag followed by its colour as a signed
 * decimal. FromString finds the record, checks its version and hands fields 1 to 4 to
 * read_color_fields.
 */
#include "plc/items/color_item.h"

#include "foundation/color_value.h"
#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

std::string COLORITEM::GetBackRgbText() const { return qv::color_rgb_text(back_color); }
std::string COLORITEM::GetForeRgbText() const { return qv::color_rgb_text(fore_color); }

std::string COLORITEM::GetString() const
{
    if (!IsValid())
        return {};
    return "COLORITEM#0,\t\t\t\t\t " + std::to_string(back_set) + "," +
           qv::color_field_text(back_color) + ",\t\t\t\t\t " + std::to_string(fore_set) + "," +
           qv::color_field_text(fore_color) + ";";
}

bool COLORITEM::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "COLORITEM#", record))
        return false;
    CFieldSplitter fields(record, ",");
    // The newest version here is 0, so a higher version warns and is then read with the same four
    // fields.
    if (qv::item_record_version(fields, 0) < 0)
        return false;
    qv::read_color_fields(fields, 1, *this);
    return true;
}

namespace qv {

std::string color_field_text(std::uint32_t color)
{
    return std::to_string(static_cast<std::int32_t>(color));
}

void read_color_fields(const CFieldSplitter& fields, int first, COLORITEM& color)
{
    // One signed buffer serves both colours, and casting back keeps all 32 bits. For example, a
    // field of -2147483648 reads back as 0x80000000.
    std::int32_t value = 0;
    fields.GetField(first, color.back_set);
    fields.GetField(first + 1, value);
    color.back_color = static_cast<std::uint32_t>(value);
    fields.GetField(first + 2, color.fore_set);
    fields.GetField(first + 3, value);
    color.fore_color = static_cast<std::uint32_t>(value);
}

} // namespace qv
