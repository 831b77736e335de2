#include "plc/items/color_min_max.h"

#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

#include <cstdint>

namespace {

std::string color_fields(const COLORITEM& c)
{
    return std::to_string(c.back_set) + "," + std::to_string(static_cast<std::int32_t>(c.back_color)) +
           "," + std::to_string(c.fore_set) + "," +
           std::to_string(static_cast<std::int32_t>(c.fore_color));
}

void read_color_fields(const CFieldSplitter& fields, int first, COLORITEM& c)
{
    std::int32_t color = 0;
    fields.GetField(first, c.back_set);
    fields.GetField(first + 1, color);
    c.back_color = static_cast<std::uint32_t>(color);
    fields.GetField(first + 2, c.fore_set);
    fields.GetField(first + 3, color);
    c.fore_color = static_cast<std::uint32_t>(color);
}

} // namespace

std::string COLORMINMAX::GetString() const
{
    if (!IsValid())
        return {};
    return "COLORMINMAX#0,\t\t\t\t" + qv::format_g(first_limit) + "," + color_fields(first) +
           ",\t\t\t\t" + qv::format_g(second_limit) + "," + color_fields(second) + ";";
}

bool COLORMINMAX::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "COLORMINMAX#", record))
        return false;
    CFieldSplitter fields(record, ",");
    if (qv::item_record_version(fields, 0) < 0)
        return false;
    fields.GetField(1, first_limit);
    read_color_fields(fields, 2, first);
    fields.GetField(6, second_limit);
    read_color_fields(fields, 7, second);
    return true;
}
